#pragma once
#include <QByteArray>

// Replace-all over GB18030/GBK byte strings. A byte of 0x80 or more starts a
// multi-byte character and its next byte is never taken as the start of a
// match, so a pattern is never found inside a character (four-byte GB18030
// sequences stay whole as well: they are two such pairs).

// 1-based position of the first occurrence of `pattern` at or after `start`
// (1-based), or 0. Bytes are compared as they are.
qsizetype FindExact(const QByteArray &source, const QByteArray &pattern, qsizetype start);

// As FindExact, but the ASCII letters a-z compare equal to A-Z; every other
// byte (both bytes of a double-byte character included) compares as it is.
qsizetype FindNoCase(const QByteArray &source, const QByteArray &pattern, qsizetype start);

// `source` with every occurrence of `pattern` replaced by `replacement`, left
// to right, never overlapping; replaced text is not searched again. One pass,
// one buffer. An empty pattern leaves the source as it is.
QByteArray FastReplace(const QByteArray &source, const QByteArray &pattern,
                       const QByteArray &replacement, bool caseSensitive);

// The size FastReplace reserves for its result: with a replacement longer
// than the pattern S*R/P + S + R, else S. The result never exceeds it.
qsizetype FastReplaceBound(qsizetype sourceLen, qsizetype patternLen, qsizetype replacementLen);
