#pragma once
#include <QString>
#include <QStringView>

// The text rules of the data packages: which line break ends a record, where
// a record and a field end outside double quotes, and how quotes come off a
// field. Positions are 1-based; 0 means "none".

// The record terminator of a file, from the positions of its first CR LF, its
// first CR and its first LF (0 when absent): the first line break of the
// text. Empty when the text holds none.
QString DetectLineBreak(qsizetype crlf, qsizetype cr, qsizetype lf);

// Position of the first terminator outside quotes: the first one with an even
// number of quotes before it; when that count is odd, the first later one
// whose segment (text since the previous terminator) holds an odd number of
// quotes. 0 when there is none.
qsizetype FindRecordEnd(QStringView text, QStringView terminator);

// The same with TAB as terminator: where the first field of the text ends.
qsizetype FindFieldEnd(QStringView text);

// The text without one leading and then one trailing double quote. A quote
// doubled inside stays doubled.
QStringView UnquoteField(QStringView text);
