#pragma once
#include <QString>
#include <QStringView>

#include <string>

// How a seller's words meet the stored titles and 商家编码.
//
// Finding: the text is looked for inside the value with ASCII letters in
// either case and the full-width forms of ASCII letters and digits
// (Ａ-Ｚ, ａ-ｚ, ０-９) counting as the same character; nothing else is
// folded. Both database engines fold by these rules (SqlDialect::FoldExpr).
//
// Quotes: titles are stored as the packages write them, a double quote
// doubled; a seller reads and types one.

// The text folded for finding: A-Z and the full-width letters to a-z, the
// full-width digits to 0-9.
QString FoldForSearch(QStringView text);
// The same on UTF-8 bytes (what the embedded engine hands its functions).
std::string FoldForSearchUtf8(const char *text, qsizetype bytes);

// Every A-Z, Ａ-Ｚ, ａ-ｚ and ０-９ beside what it folds to, in one order: the
// engines that fold by a translation table take these two texts.
const QString &FoldedFromCharacters();
const QString &FoldedToCharacters();

// A stored value as the seller reads it (a doubled quote as one), and a
// text the seller typed as it is stored (every quote doubled).
QString ReadStoredText(const QString &stored);
QString StoredFormOf(const QString &typed);
