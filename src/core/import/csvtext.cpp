/*
 * Decides which line break ends the records of a file, and finds where a record or a field ends
 * outside double quotes. EndScanner keeps the quote parity and whether the first terminator was
 * passed, so a caller can feed it a growing text in pieces and resume at the position it returns.
 * FindRecordEnd and FindFieldEnd each run one fresh scan from the start. UnquoteField only trims
 * the outer quotes.
 */
#include "import/csvtext.h"

QString DetectLineBreak(qsizetype crlf, qsizetype cr, qsizetype lf)
{
    static const QString kCrLf = QStringLiteral("\r\n");
    static const QString kCr = QStringLiteral("\r");
    static const QString kLf = QStringLiteral("\n");
    // The earliest break decides. A CR LF at 5 gives cr 5 and lf 6, so neither comes before it and
    // CR LF is chosen.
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

qsizetype EndScanner::Scan(QStringView text, qsizetype from, qsizetype *resume)
{
    // Quotes before the first terminator decide; once that count is odd,
    // each later segment between terminators is counted on its own.
    const char16_t *s = text.utf16();
    const qsizetype n = text.size();
    const qsizetype t = term_.size();
    const char16_t *term = term_.utf16();
    const char16_t first = t > 0 ? term[0] : 0;
    qsizetype i = from;
    while (i < n) {
        const char16_t c = s[i];
        if (c == u'"') {
            odd_ = !odd_;
            ++i;
            continue;
        }
        if (c != first || t == 0) {
            ++i;
            continue;
        }
        if (t > 1) {
            // Stopping here leaves i on the terminator's first character, which is never a quote,
            // so a resumed scan counts no quote twice.
            if (i + t > n)
                break; // the rest of a possible terminator has not arrived
            bool match = true;
            for (qsizetype k = 1; k < t && match; ++k)
                match = s[i + k] == term[k];
            if (!match) {
                ++i;
                continue;
            }
        }
        if (!firstFound_) {
            if (!odd_)
                return i + 1;
            firstFound_ = true;
        } else if (odd_) {
            return i + 1;
        }
        // Each segment after the first terminator starts again with even parity.
        odd_ = false;
        i += t;
    }
    if (resume)
        *resume = i;
    return 0;
}

qsizetype FindRecordEnd(QStringView text, QStringView terminator)
{
    if (terminator.isEmpty() || text.size() < terminator.size())
        return 0;
    EndScanner scan(terminator);
    return scan.Scan(text, 0, nullptr);
}

qsizetype FindFieldEnd(QStringView text)
{
    static const char16_t tab[1] = {u'\t'};
    EndScanner scan(QStringView(tab, 1));
    return scan.Scan(text, 0, nullptr);
}

QStringView UnquoteField(QStringView text)
{
    if (text.startsWith(u'"'))
        text = text.mid(1);
    if (text.endsWith(u'"'))
        text.chop(1);
    return text;
}
