// The settings file parser: any bytes are kept byte for byte, and a value
// written reads back as written (line breaks as blanks) without touching
// the other keys.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

#include "common/inifile.h"

namespace {

// A plain name from the input's bytes (letters and digits only).
QString nameFrom(const uint8_t *data, size_t n)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
    QString out;
    for (size_t i = 0; i < n; ++i)
        out += QLatin1Char(alphabet[data[i] % (sizeof(alphabet) - 1)]);
    return out.isEmpty() ? QStringLiteral("k") : out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8)
        return 0;
    const QByteArray file(reinterpret_cast<const char *>(data + 8), qsizetype(size - 8));
    IniFile ini;
    ini.SetBytes(file);
    if (ini.Bytes() != file)
        std::abort();

    const QString section = nameFrom(data, data[0] % 4 + 1);
    const QString key = nameFrom(data + 4, data[1] % 3 + 1);
    const QString other = key + QStringLiteral("_other");
    const QString otherBefore = ini.ReadString(section, other, QStringLiteral("<none>"));
    // Reading any key never fails, whatever the file holds.
    (void)ini.ReadInteger(section, key, 0);
    (void)ini.ReadFloat(section, key, 0);
    (void)ini.ReadBool(section, key, false);

    // A value made of the file's own text.
    QString value = QString::fromUtf8(file.left(data[2] % 64));
    ini.WriteString(section, key, value);
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    if (ini.ReadString(section, key, QStringLiteral("<none>")) != value)
        std::abort();
    if (ini.ReadString(section, other, QStringLiteral("<none>")) != otherBefore)
        std::abort();

    // What was written reads back the same from the bytes.
    IniFile again;
    again.SetBytes(ini.Bytes());
    if (again.ReadString(section, key, QStringLiteral("<none>")) != value)
        std::abort();
    return 0;
}
