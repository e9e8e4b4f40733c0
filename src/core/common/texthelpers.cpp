/*
 * String helpers on QString with exact, case-sensitive matching. PosFromW keeps 1-based positions
 * with 0 for "not found", and CountOfW is built on it.
 */
#include "common/texthelpers.h"

QString ReplaceAllW(const QString &source, const QString &pattern, const QString &replacement)
{
    // Without this check the search would find the empty pattern again at the same place and never
    // advance.
    if (pattern.isEmpty())
        return source;
    qsizetype at = source.indexOf(pattern, 0, Qt::CaseSensitive);
    if (at < 0)
        return source;
    QString out;
    out.reserve(source.size());
    qsizetype from = 0;
    while (at >= 0) {
        out += QStringView(source).mid(from, at - from);
        out += replacement;
        // Matches do not overlap: "aaa" with the pattern "aa" and the replacement "b" gives "ba".
        from = at + pattern.size();
        at = source.indexOf(pattern, from, Qt::CaseSensitive);
    }
    out += QStringView(source).mid(from);
    return out;
}

qsizetype PosFromW(const QString &pattern, const QString &text, qsizetype start)
{
    if (pattern.isEmpty())
        return 0;
    if (start < 1)
        start = 1;
    if (start > text.size())
        return 0;
    // indexOf returns -1 when nothing is found, so adding 1 yields 0. PosFromW("b", "abc", 1)
    // searches from 0, finds index 1 and returns 2.
    return text.indexOf(pattern, start - 1, Qt::CaseSensitive) + 1;
}

qsizetype CountOfW(const QString &pattern, const QString &text)
{
    qsizetype count = 0;
    qsizetype pos = PosFromW(pattern, text, 1);
    while (pos > 0) {
        ++count;
        // A match at the last character leaves nothing after it to search.
        if (pos >= text.size())
            break;
        // Restarting one past the match's first character lets matches overlap. An empty pattern
        // returns 0 at once, so the count is 0.
        pos = PosFromW(pattern, text, pos + 1);
    }
    return count;
}

QString CategoryCaption(const QString &name, const QString &importPath)
{
    if (importPath.isEmpty())
        return name;
    return name + QStringLiteral(" | ") + importPath;
}
