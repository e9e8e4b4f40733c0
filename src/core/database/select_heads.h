#pragma once
#include <QString>
#include <QStringList>

#include "common/tablekind.h"

// The head of the SELECT that opens (forExport false) or exports
// (forExport true) the table of that kind. Export column order is the
// column order of the written file; the open order is the order in which
// the import stores a record's fields.
QString SelectColumnsOfKind(TableKind kind, bool forExport);

// The column names of a select head, in order.
QStringList ColumnsOfSelectHead(const QString &head);

// The names of the 5.x layout's columns in its second (English) header
// line, in the order of SelectColumnsOfKind(Taobao5, true).
// "is_lighting_consigment" is the assistant's own spelling.
const QStringList &Taobao5EnglishNames();
