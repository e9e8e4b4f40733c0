/*
 * Folds UTF-16 text and UTF-8 bytes for searching by the same mapping, and builds the paired from
 * and to character tables from that mapping. It also converts titles between their stored form,
 * with doubled quotes, and the form a seller reads.
 */
#include "common/searchtext.h"

namespace {

// The folded form of one character, or the character itself.
char16_t foldChar(char16_t c)
{
    // Each case maps one code unit to one code unit; for example U+FF21 becomes 'a' and U+FF13
    // becomes '3'.
    if (c >= u'A' && c <= u'Z')
        return char16_t(c - u'A' + u'a');
    if (c >= 0xFF10 && c <= 0xFF19)
        return char16_t(c - 0xFF10 + u'0');
    if (c >= 0xFF21 && c <= 0xFF3A)
        return char16_t(c - 0xFF21 + u'a');
    if (c >= 0xFF41 && c <= 0xFF5A)
        return char16_t(c - 0xFF41 + u'a');
    return c;
}

} // namespace

QString FoldForSearch(QStringView text)
{
    // The output is sized to the input and every slot is overwritten, which holds because foldChar
    // never changes the length.
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(foldChar(text[i].unicode()));
    return out;
}

std::string FoldForSearchUtf8(const char *text, qsizetype bytes)
{
    std::string out;
    out.reserve(size_t(bytes));
    const auto *s = reinterpret_cast<const unsigned char *>(text);
    for (qsizetype i = 0; i < bytes; ++i) {
        const unsigned char c = s[i];
        if (c >= 'A' && c <= 'Z') {
            out += char(c - 'A' + 'a');
            continue;
        }
        // U+FF10..U+FF5A are EF BC 90..EF BD 9A in UTF-8.
        if (c == 0xEF && i + 2 < bytes) {
            const unsigned char b1 = s[i + 1], b2 = s[i + 2];
            char folded = 0;
            if (b1 == 0xBC && b2 >= 0x90 && b2 <= 0x99)
                folded = char('0' + (b2 - 0x90));
            else if (b1 == 0xBC && b2 >= 0xA1 && b2 <= 0xBA)
                folded = char('a' + (b2 - 0xA1));
            else if (b1 == 0xBD && b2 >= 0x81 && b2 <= 0x9A)
                folded = char('a' + (b2 - 0x81));
            if (folded) {
                out += folded;
                i += 2;
                continue;
            }
        }
        out += char(c);
    }
    return out;
}

const QString &FoldedFromCharacters()
{
    static const QString from = [] {
        QString s;
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            s += QChar(c);
        for (char16_t c = 0xFF21; c <= 0xFF3A; ++c)
            s += QChar(c);
        for (char16_t c = 0xFF41; c <= 0xFF5A; ++c)
            s += QChar(c);
        for (char16_t c = 0xFF10; c <= 0xFF19; ++c)
            s += QChar(c);
        return s;
    }();
    return from;
}

const QString &FoldedToCharacters()
{
    // Folding the from-table itself keeps both texts the same length, agreeing position for
    // position.
    static const QString to = FoldForSearch(FoldedFromCharacters());
    return to;
}

QString ReadStoredText(const QString &stored)
{
    QString s = stored;
    // Pairs are replaced left to right without overlap: four quotes give two, and three quotes
    // also give two.
    return s.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

QString StoredFormOf(const QString &typed)
{
    QString s = typed;
    return s.replace(u'"', QStringLiteral("\"\""));
}
