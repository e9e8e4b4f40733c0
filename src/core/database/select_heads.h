#pragma once
#include <QString>

#include "common/tablekind.h"

// The head of the SELECT that opens (forExport false) or exports
// (forExport true) the table of that kind. Export column order is the
// column order of the written file; the open order is the order in which
// the import stores a record's fields.
QString SelectColumnsOfKind(TableKind kind, bool forExport);

// The column names of a select head, in order.
QStringList ColumnsOfSelectHead(const QString &head);
