#pragma once
#include <QString>
#include <QStringView>
#include <QVariant>

#include "export/utf16out.h"

// The plain cells of a data package. A text cell is the value between
// double quotes exactly as stored: quotes, TABs and line breaks inside it
// are neither escaped nor doubled, and every character is kept. A number
// cell is the shortest decimal form ("." as point, no thousands separator,
// no trailing zeros) without quotes; NULL gives an empty cell.

// A stored value as the text a cell shows: text as it is, numbers in their
// shortest decimal form, NULL as empty.
QString CellText(const QVariant &value);

void AppendQuotedCell(Utf16Out &out, QStringView text);
void AppendTextCell(Utf16Out &out, const QVariant &value);
void AppendNumberCell(Utf16Out &out, const QVariant &value);

// A description inlined into one cell: `loaded` is the description file's
// text as LoadDescriptionFile gives it (one line, quotes doubled); TABs are
// removed and the rest is written between quotes.
void AppendInlineDescriptionCell(Utf16Out &out, QStringView loaded);
