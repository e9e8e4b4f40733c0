/*
 * Appends UTF-16 LE code units to a byte array: a bulk copy on little-endian hosts, otherwise one
 * unit at a time, low byte first.
 */
#include "export/utf16out.h"

#include <QSysInfo>

void Utf16Out::Append(QStringView text)
{
    if (text.isEmpty())
        return;
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        bytes_.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    } else {
        for (QChar c : text)
            Append(c.unicode());
    }
}

void Utf16Out::Append(char16_t ch)
{
    const char b[2] = {char(ch & 0xFF), char(ch >> 8)};
    bytes_.append(b, 2);
}

// Copies the runs between occurrences of drop. For example, "a,b" with ',' appends "a" and then
// "b".
void Utf16Out::AppendWithout(QStringView text, char16_t drop)
{
    qsizetype from = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i].unicode() == drop) {
            Append(text.sliced(from, i - from));
            from = i + 1;
        }
    }
    Append(text.sliced(from));
}
