/*
 * Replace-all over byte strings in which a byte of 0x80 or more begins a two-byte unit, so a match
 * never starts on its second byte. The search is one template that takes its byte comparison as a
 * template argument: FindExact compares bytes as they are and FindNoCase folds a-z to upper case.
 * FastReplace calls one of these in a loop and copies the untouched runs and the replacement into
 * one buffer sized by FastReplaceBound, then trims the buffer to what was written.
 */
#include "common/fastreplace.h"

#include <cstring>

namespace {

inline unsigned char foldExact(unsigned char b) { return b; }

inline unsigned char foldUpper(unsigned char b)
{
    // Clearing bit 0x20 turns 'a' (0x61) into 'A' (0x41); bytes outside a-z pass unchanged.
    return (b >= 'a' && b <= 'z') ? static_cast<unsigned char>(b & ~0x20u) : b;
}

// Candidates run from start to S-P+1 (1-based). The first byte is compared
// first, then the rest from the last byte backwards. After a byte of 0x80 or
// more the next candidate is two bytes on: the second byte of a double-byte
// character never starts a match.
template <unsigned char (*Fold)(unsigned char)>
qsizetype findFrom(const QByteArray &source, const QByteArray &pattern, qsizetype start)
{
    const qsizetype s = source.size();
    const qsizetype p = pattern.size();
    // No candidate exists past position S-P+1; e.g. S=5, P=3 allows starts 1..3, so start=4 gives
    // 3 > 2 and returns 0.
    if (p == 0 || start < 1 || start - 1 > s - p)
        return 0;
    const auto *src = reinterpret_cast<const unsigned char *>(source.constData());
    const auto *pat = reinterpret_cast<const unsigned char *>(pattern.constData());
    const unsigned char first = Fold(pat[0]);
    const qsizetype last = s - p; // last candidate, 0-based
    qsizetype i = start - 1;
    while (i <= last) {
        const unsigned char b = src[i];
        if (Fold(b) == first) {
            qsizetype k = p - 1;
            // Byte 0 already matched, so k stops at 1 and reaching 0 means all P bytes agree.
            while (k > 0 && Fold(src[i + k]) == Fold(pat[k]))
                --k;
            if (k == 0)
                return i + 1;
        }
        // Skipping the byte after a high byte keeps every candidate on a character start.
        i += (b >= 0x80) ? 2 : 1;
    }
    return 0;
}

} // namespace

qsizetype FindExact(const QByteArray &source, const QByteArray &pattern, qsizetype start)
{
    return findFrom<foldExact>(source, pattern, start);
}

qsizetype FindNoCase(const QByteArray &source, const QByteArray &pattern, qsizetype start)
{
    return findFrom<foldUpper>(source, pattern, start);
}

qsizetype FastReplaceBound(qsizetype sourceLen, qsizetype patternLen, qsizetype replacementLen)
{
    // E.g. S=10, P=2, R=5 gives 10*5/2+10+5 = 40, while at most 5 matches give 5*5 = 25 bytes.
    if (patternLen > 0 && replacementLen > patternLen)
        return sourceLen * replacementLen / patternLen + sourceLen + replacementLen;
    return sourceLen;
}

QByteArray FastReplace(const QByteArray &source, const QByteArray &pattern,
                       const QByteArray &replacement, bool caseSensitive)
{
    if (pattern.isEmpty())
        return source;
    const auto find = caseSensitive ? &FindExact : &FindNoCase;
    const qsizetype s = source.size();
    const qsizetype p = pattern.size();
    const qsizetype r = replacement.size();

    QByteArray result;
    result.resize(FastReplaceBound(s, p, r));
    char *out = result.data();
    const char *src = source.constData();

    // Positions are 1-based, as the finders take them; copyFrom is the first source byte not yet
    // copied out.
    qsizetype start = 1;
    qsizetype copyFrom = 1;
    qsizetype written = 0;
    for (;;) {
        const qsizetype pos = find(source, pattern, start);
        if (pos == 0)
            break;
        const qsizetype run = pos - copyFrom;
        if (run > 0)
            std::memcpy(out + written, src + copyFrom - 1, static_cast<size_t>(run));
        written += run;
        if (r > 0)
            std::memcpy(out + written, replacement.constData(), static_cast<size_t>(r));
        written += r;
        // Searching resumes after the match, so matches never overlap and inserted text is never
        // searched.
        start = copyFrom = pos + p;
    }
    // E.g. S=10 and copyFrom=8 leave bytes 8..10, so 3 bytes.
    const qsizetype tail = s - copyFrom + 1;
    if (tail > 0)
        std::memcpy(out + written, src + copyFrom - 1, static_cast<size_t>(tail));
    // Shrinks the over-sized buffer to the bytes actually written.
    result.resize(written + tail);
    return result;
}
