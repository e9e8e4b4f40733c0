/*
 * Keeps an INI file as a list of lines, each holding its raw bytes and line break plus a parsed
 * kind, name and value. SetBytes splits and parses the lines, and Bytes joins the raw text back
 * unchanged. Reads search the parsed names. Writes replace or insert whole lines, which are
 * reparsed so the parsed fields always match their text.
 */
#include "common/inifile.h"

#include "common/codec.h"
#include "common/filebytes.h"
#include "common/numbers.h"

namespace {

bool isBlank(QChar c)
{
    // Only these ASCII blanks are trimmed; other space characters stay part of a name or value.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

QString trimBlanks(const QString &s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isBlank(s.at(b)))
        ++b;
    while (e > b && isBlank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

bool isQuotedPair(const QString &s)
{
    return s.size() >= 2 && (s.front() == u'"' || s.front() == u'\'') && s.back() == s.front();
}

QString unquote(const QString &s)
{
    return isQuotedPair(s) ? s.mid(1, s.size() - 2) : s;
}

// The value as it goes into the file: line breaks become blanks, and a
// value that reading would change is put in double quotes.
QString fileValue(const QString &value)
{
    QString v = value;
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    // A value is quoted when reading would otherwise change it. For example, " a" is written as `"
    // a"`, and 'x' in single quotes is written wrapped in double quotes, so reading strips only
    // the outer pair.
    if (!v.isEmpty() && (isBlank(v.front()) || isBlank(v.back()) || isQuotedPair(v)))
        v = u'"' + v + u'"';
    return v;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool parseInt(const QString &text, int *out)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok)
        return false;
    *out = v;
    return true;
}

} // namespace

IniFile::Line IniFile::parse(const QByteArray &text, const QByteArray &eol)
{
    Line line;
    line.text = text;
    line.eol = eol;
    // Only the decoded copy is trimmed and parsed; `text` keeps the original bytes, so unparsed or
    // undecodable lines are written back exactly.
    const QString s = trimBlanks(Codec::FromGb(text));
    if (s.startsWith(u'[')) {
        // The last `]` closes the name, so "[a]b]" names "a]b", and "[]" gives an empty name. A
        // line "[x" without any `]` stays Other.
        const qsizetype close = s.lastIndexOf(u']');
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = trimBlanks(s.mid(1, close - 1));
        }
    } else if (!s.startsWith(u';')) {
        const qsizetype eq = s.indexOf(u'=');
        // An `=` at position 0 ("=x") does not make a key, and lines starting with `;` never do.
        if (eq > 0) {
            line.kind = Kind::Key;
            line.name = trimBlanks(s.left(eq));
            line.value = unquote(trimBlanks(s.mid(eq + 1)));
        }
    }
    return line;
}

void IniFile::SetBytes(const QByteArray &bytes)
{
    lines_.clear();
    eol_ = "\r\n";
    bool eolSeen = false;
    qsizetype from = 0;
    const qsizetype n = bytes.size();
    while (from < n) {
        // The text is split at each LF, and a CR right before it becomes part of that line's
        // `eol`. A final piece without a LF gets an empty `eol`. Empty input gives no lines.
        const qsizetype nl = bytes.indexOf('\n', from);
        if (nl < 0) {
            lines_.append(parse(bytes.mid(from), QByteArray()));
            break;
        }
        qsizetype end = nl;
        if (end > from && bytes.at(end - 1) == '\r')
            --end;
        const QByteArray eol = bytes.mid(end, nl + 1 - end);
        // The first line break seen becomes the break for added lines; a file with no break keeps
        // CR LF.
        if (!eolSeen) {
            eol_ = eol;
            eolSeen = true;
        }
        lines_.append(parse(bytes.mid(from, end - from), eol));
        from = nl + 1;
    }
}

QByteArray IniFile::Bytes() const
{
    QByteArray out;
    for (const Line &l : lines_) {
        out += l.text;
        out += l.eol;
    }
    return out;
}

bool IniFile::Load(const QString &path, QString *reason)
{
    QByteArray bytes;
    const bool ok = ReadFileBytes(path, &bytes, nullptr, reason);
    // The held lines are replaced by whatever was read, even when Load returns false.
    SetBytes(bytes);
    return ok;
}

bool IniFile::Save(const QString &path, QString *reason) const
{
    return WriteFileBytes(path, Bytes(), reason);
}

qsizetype IniFile::findSection(const QString &section) const
{
    const QString want = trimBlanks(section);
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        // The first matching section wins; a later section of the same name is never read or
        // written.
        if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, want))
            return i;
    }
    return -1;
}

qsizetype IniFile::findKey(qsizetype sectionLine, const QString &key) const
{
    const QString want = trimBlanks(key);
    for (qsizetype i = sectionLine + 1; i < lines_.size(); ++i) {
        const Line &l = lines_[i];
        // A key is searched only up to the next section line, and the first match wins.
        if (l.kind == Kind::Section)
            break;
        if (l.kind == Kind::Key && sameName(l.name, want))
            return i;
    }
    return -1;
}

bool IniFile::Value(const QString &section, const QString &key, QString *value) const
{
    const qsizetype s = findSection(section);
    if (s < 0)
        return false;
    const qsizetype k = findKey(s, key);
    if (k < 0)
        return false;
    *value = lines_[k].value;
    return true;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    QString v;
    return Value(section, key, &v) ? v : def;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    QString v;
    int n = 0;
    // Only base-10 text converts, so "0x10" or a value out of int range gives `def`.
    return (Value(section, key, &v) && parseInt(v, &n)) ? n : def;
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    // "2" reads as true and "yes" as `def`, since ReadBool goes through ReadInteger.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const QString &section, const QString &key, double def) const
{
    QString v;
    double d = 0;
    return (Value(section, key, &v) && ParseNumber(v, &d)) ? d : def;
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString stored = fileValue(value);
    qsizetype s = findSection(section);
    if (s >= 0) {
        const qsizetype k = findKey(s, key);
        if (k >= 0) {
            // The key keeps its spelling and the line its break.
            Line &l = lines_[k];
            // The stored name is the one already in the file, so writing "Width" over "width"
            // keeps "width". The key line is rebuilt from the name, `=` and value, which drops any
            // blanks the old line had around the name and `=`.
            l = parse(Codec::ToGb(l.name + u'=' + stored), l.eol);
            return;
        }
        // After the section's last line that is not blank, so blank lines
        // before the next section stay where they are.
        qsizetype at = s;
        for (qsizetype i = s + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
            if (!trimBlanks(Codec::FromGb(lines_[i].text)).isEmpty())
                at = i;
        }
        // If that line was the file's last and had no break, it gets one first, so the new line
        // does not join it.
        if (lines_[at].eol.isEmpty())
            lines_[at].eol = eol_;
        lines_.insert(at + 1, parse(Codec::ToGb(trimBlanks(key) + u'=' + stored), eol_));
        return;
    }
    // The same applies before a new section is appended at the end.
    if (!lines_.isEmpty() && lines_.last().eol.isEmpty())
        lines_.last().eol = eol_;
    lines_.append(parse(Codec::ToGb(u'[' + trimBlanks(section) + u']'), eol_));
    lines_.append(parse(Codec::ToGb(trimBlanks(key) + u'=' + stored), eol_));
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    WriteString(section, key, FormatNumber(value));
}
