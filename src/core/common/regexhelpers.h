#pragma once
#include <QRegularExpression>
#include <QString>

// Regular-expression helpers. Templates use the substitution of the pattern
// engine the packages were written for: "$n" (one digit) is group n (group 0 is
// the whole match), a backslash takes the next character literally, so
// "$1\0$2" is group 1, a literal 0, then group 2.

// Expands a template for one match.
QString SubstituteTemplate(const QRegularExpressionMatch &match, const QString &tmpl);

// Every match of `pattern` in `text`, left to right without overlap,
// replaced by the expanded template.
QString RegexReplaceAll(const QString &text, const QRegularExpression &pattern,
                        const QString &tmpl);

// For each match, the expanded template; with stripLineBreaks every CR LF
// and then every LF is removed from the piece; with linePerMatch each piece
// is followed by CR LF. No match gives the empty text. An invalid pattern
// throws std::invalid_argument.
QString CollectMatches(const QString &text, const QString &pattern, const QString &tmpl,
                       bool stripLineBreaks, bool linePerMatch);

// Whether the pattern matches anywhere in the text. An invalid pattern
// throws std::invalid_argument.
bool IsMatch(const QString &text, const QString &pattern);
