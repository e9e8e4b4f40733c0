#pragma once
#include <QString>

// The database drivers of Qt print lines of their own when something fails
// ("QPSQLDriver::commitTransaction: Database not open", "Unable to free
// statement: ..."): words of the library, not of the program, and said
// again after the program's own message tells what failed. Installed once
// by each program's main, this keeps them off the terminal; every other
// message goes on as before.
void InstallDriverMessageFilter();

// Whether a message is one of the drivers' own lines.
bool IsDriverMessage(const char *category, const QString &message);
