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

qsizetype FindRecordEnd(QStringView text, QStringView terminator)
{
    const qsizetype n = text.size();
    const qsizetype t = terminator.size();
    if (t == 0 || n < t)
        return 0;
    const QChar *s = text.data();
    const QChar first = terminator.front();
    const auto isTerminatorAt = [&](qsizetype i) {
        if (s[i] != first || i + t > n)
            return false;
        for (qsizetype k = 1; k < t; ++k)
            if (s[i + k] != terminator[k])
                return false;
        return true;
    };
    // Quotes before the first terminator decide; once that count is odd,
    // each later segment between terminators is counted on its own.
    bool firstFound = false;
    qsizetype quotes = 0;
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        if (c == u'"') {
            ++quotes;
            ++i;
            continue;
        }
        if (isTerminatorAt(i)) {
            if (!firstFound) {
                if (quotes % 2 == 0)
                    return i + 1;
                firstFound = true;
            } else if (quotes % 2 == 1) {
                return i + 1;
            }
            quotes = 0;
            i += t;
            continue;
        }
        ++i;
    }
    return 0;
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
