/*
 * Expands match templates and applies patterns over whole texts. Pattern texts go through a
 * compile cache that throws std::invalid_argument on an invalid pattern. RegexReplaceAll takes an
 * already compiled expression and so bypasses the cache. SubstituteTemplate is the expansion step
 * that both RegexReplaceAll and CollectMatches use.
 */
#include "common/regexhelpers.h"

#include <QHash>
#include <stdexcept>

#include "common/messages.h"

namespace {

// Patterns are compiled once per text; the callers use a handful of fixed
// patterns, so a small cache saves recompiling them for every row.
const QRegularExpression &compiled(const QString &pattern)
{
    // A function-local static shared by every caller; once it holds more than 64 entries it is
    // emptied before the next insert, so a returned reference lasts only until a later call
    // compiles a new pattern.
    static QHash<QString, QRegularExpression> cache;
    auto it = cache.find(pattern);
    if (it == cache.end()) {
        QRegularExpression re(pattern);
        if (!re.isValid())
            throw std::invalid_argument(InvalidRegexText(pattern, re.errorString()).toStdString());
        re.optimize();
        if (cache.size() > 64)
            cache.clear();
        it = cache.insert(pattern, re);
    }
    return *it;
}

} // namespace

QString SubstituteTemplate(const QRegularExpressionMatch &match, const QString &tmpl)
{
    QString out;
    out.reserve(tmpl.size() + 16);
    const qsizetype n = tmpl.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = tmpl.at(i);
        // A backslash at the very end has no next character and is copied as itself.
        if (c == u'\\' && i + 1 < n) {
            out += tmpl.at(++i);
        } else if (c == u'$' && i + 1 < n && tmpl.at(i + 1).isDigit()) {
            // One digit names the group: "$10" is group 1 and a literal 0.
            const int group = tmpl.at(++i).digitValue();
            // A group above the last one that captured adds nothing; a "$" followed by a
            // non-digit, or at the end, is copied literally.
            if (group <= match.lastCapturedIndex())
                out += match.captured(group);
        } else {
            out += c;
        }
    }
    return out;
}

QString RegexReplaceAll(const QString &text, const QRegularExpression &pattern, const QString &tmpl)
{
    QString out;
    qsizetype last = 0;
    auto it = pattern.globalMatch(text);
    // With no match at all the input is returned as it is, without building a new text.
    if (!it.hasNext())
        return text;
    out.reserve(text.size());
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += SubstituteTemplate(m, tmpl);
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

QString CollectMatches(const QString &text, const QString &pattern, const QString &tmpl,
                       bool stripLineBreaks, bool linePerMatch)
{
    const QRegularExpression &re = compiled(pattern);
    QString out;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        QString piece = SubstituteTemplate(it.next(), tmpl);
        if (stripLineBreaks) {
            piece.remove(QStringLiteral("\r\n"));
            piece.remove(u'\n');
        }
        out += piece;
        if (linePerMatch)
            out += QStringLiteral("\r\n");
    }
    return out;
}

bool IsMatch(const QString &text, const QString &pattern)
{
    return compiled(pattern).match(text).hasMatch();
}
