#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// An INI file held in memory as its lines. Section and key names are
// compared without regard to case or surrounding blanks. Writing a key
// replaces its line in place, or adds the key to its section, or adds the
// section at the end; every other line (comments, unknown sections and keys,
// order, line endings, bytes that are no valid text) stays byte for byte.
// The text is GB18030, so GBK files read unchanged.
//
// Values: surrounding blanks are dropped and one pair of matching quotes
// ("..." or '...') around a value is removed on reading. A text whose blanks
// or quotes would be lost that way is written inside double quotes, so every
// text reads back as written.
class IniFile {
public:
    // Reads the file. A missing file gives an empty file and true; a file
    // that exists but cannot be read gives false and the reason.
    bool Load(const QString &path, QString *reason = nullptr);
    // Writes the lines back. False with the reason when the file cannot be
    // written.
    bool Save(const QString &path, QString *reason = nullptr) const;

    void SetBytes(const QByteArray &bytes);
    QByteArray Bytes() const;

    // The raw value of a key (blanks and quotes removed); false when the
    // section or key is missing.
    bool Value(const QString &section, const QString &key, QString *value) const;

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Decimal integer (optional sign); anything else gives `def`.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // True for any integer other than 0; a value that is no integer gives `def`.
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    // Decimal number with "." as point; anything else gives `def`.
    double ReadFloat(const QString &section, const QString &key, double def) const;

    // Line breaks in a value are written as blanks: a value never adds lines.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    // Shortest decimal form with "." as point.
    void WriteFloat(const QString &section, const QString &key, double value);

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        QByteArray text; // without the line break
        QByteArray eol;  // "\r\n", "\n" or empty for a last line without one
        Kind kind = Kind::Other;
        QString name;    // section or key name, trimmed
        QString value;   // key value, trimmed, quotes removed
    };

    static Line parse(const QByteArray &text, const QByteArray &eol);
    // Index of the section line, or -1.
    qsizetype findSection(const QString &section) const;
    // Index of the key line in the section starting at `sectionLine`, or -1.
    qsizetype findKey(qsizetype sectionLine, const QString &key) const;

    QList<Line> lines_;
    QByteArray eol_ = "\r\n"; // the break used for new lines
};
