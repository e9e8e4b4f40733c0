#pragma once
#include <QString>

// Helpers on wide (UTF-16) strings.

// Every occurrence of `pattern` replaced, left to right, exact comparison;
// the scan resumes after each replaced occurrence. An empty pattern leaves
// the source as it is.
QString ReplaceAllW(const QString &source, const QString &pattern, const QString &replacement);

// 1-based index of the first occurrence of `pattern` in `text` at or after
// `start` (1-based; values below 1 count as 1), 0 when there is none or the
// pattern is empty.
qsizetype PosFromW(const QString &pattern, const QString &text, qsizetype start);

// Number of occurrences of `pattern` in `text`. Each search after a found
// occurrence starts one character after its first character, so overlapping
// occurrences count ("aa" occurs 3 times in "aaaa").
qsizetype CountOfW(const QString &pattern, const QString &text);

// The text of a category in the tree and in combo boxes: "name | path", or
// the name alone when the category has no import path.
QString CategoryCaption(const QString &name, const QString &importPath);
