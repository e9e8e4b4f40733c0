// Record and field ends: the search that carries its state from one piece
// of a growing text to the next must find the same end as the search over
// the whole text, and the line break chosen must be the first in the text.
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "import/csvtext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static const QString terms[] = {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n"),
                                    QStringLiteral("\t")};
    const QString &term = terms[data[0] & 3];
    const uint8_t step = data[1] | 1;
    // The rest, two bytes to a character, taken as they are (a leading
    // U+FEFF is text here, not a byte-order mark).
    QString text((size - 2) / 2, Qt::Uninitialized);
    std::memcpy(text.data(), data + 2, size_t(text.size()) * 2);

    const qsizetype whole = FindRecordEnd(text, term);
    // The text arriving in pieces of `step` characters.
    EndScanner scan(term);
    qsizetype resume = 0, found = 0;
    for (qsizetype have = 0; have < text.size() && found == 0;) {
        have = std::min(text.size(), have + step);
        found = scan.Scan(QStringView(text).left(have), resume, &resume);
    }
    if (found != whole)
        std::abort();
    if (term == u"\t" && FindFieldEnd(text) != whole)
        std::abort();

    const qsizetype crlf = text.indexOf(QStringLiteral("\r\n")) + 1;
    const qsizetype cr = text.indexOf(u'\r') + 1;
    const qsizetype lf = text.indexOf(u'\n') + 1;
    const QString chosen = DetectLineBreak(crlf, cr, lf);
    if (chosen.isEmpty() != (cr == 0 && lf == 0))
        std::abort();
    if (!chosen.isEmpty()) {
        qsizetype firstBreak = cr == 0 ? lf : (lf == 0 ? cr : std::min(cr, lf));
        if (text.indexOf(chosen) + 1 != firstBreak)
            std::abort();
    }
    return 0;
}
