#include "import/csvtext.h"

QString DetectLineBreak(qsizetype crlf, qsizetype cr, qsizetype lf)
{
    static const QString kCrLf = QStringLiteral("\r\n");
    static const QString kCr = QStringLiteral("\r");
    static const QString kLf = QStringLiteral("\n");
    if (crlf > 0) {
        if (cr < crlf) // a lone CR comes before the first CR LF
            return lf < cr ? kLf : kCr;
        return lf < crlf ? kLf : kCrLf;
    }
    if (cr == 0)
        return lf > 0 ? kLf : QString();
    if (lf == 0)
        return kCr;
    return lf < cr ? kLf : kCr;
}

namespace {

// Quotes before the first terminator decide; once that count is odd, each
// later segment between terminators is counted on its own. `at(i)` tells
// whether a terminator starts at i.
template <typename IsTerminatorAt>
qsizetype findEnd(const char16_t *s, qsizetype n, qsizetype t, IsTerminatorAt at)
{
    bool firstFound = false;
    qsizetype quotes = 0;
    for (qsizetype i = 0; i < n;) {
        const char16_t c = s[i];
        if (c == u'"') {
            ++quotes;
            ++i;
        } else if (at(i)) {
            if (!firstFound) {
                if (quotes % 2 == 0)
                    return i + 1;
                firstFound = true;
            } else if (quotes % 2 == 1) {
                return i + 1;
            }
            quotes = 0;
            i += t;
        } else {
            ++i;
        }
    }
    return 0;
}

} // namespace

qsizetype FindRecordEnd(QStringView text, QStringView terminator)
{
    const qsizetype n = text.size();
    const qsizetype t = terminator.size();
    if (t == 0 || n < t)
        return 0;
    const char16_t *s = text.utf16();
    const char16_t *term = terminator.utf16();
    const char16_t first = term[0];
    if (t == 1)
        return findEnd(s, n, 1, [s, first](qsizetype i) { return s[i] == first; });
    return findEnd(s, n, t, [s, n, t, term, first](qsizetype i) {
        if (s[i] != first || i + t > n)
            return false;
        for (qsizetype k = 1; k < t; ++k)
            if (s[i + k] != term[k])
                return false;
        return true;
    });
}

qsizetype FindFieldEnd(QStringView text)
{
    static const QChar tab[1] = {u'\t'};
    return FindRecordEnd(text, QStringView(tab, 1));
}

QStringView UnquoteField(QStringView text)
{
    if (text.startsWith(u'"'))
        text = text.mid(1);
    if (text.endsWith(u'"'))
        text.chop(1);
    return text;
}
