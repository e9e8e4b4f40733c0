#pragma once
#include <QString>

// The database driver the data module needs. When its plug-in cannot be
// loaded, the data-access layer reports it with the phrase Qt SQL itself
// uses: "Driver not loaded". Start-up tells such a failure from every other
// one by that phrase and offers the driver help page.
namespace DoAccess {

QString DriverMissingPhrase(); // "Driver not loaded"

// The driver of the data module's engine (QSQLITE).
QString RequiredDriverName();

// Throws DbError("Driver not loaded: NAME") when the driver cannot be loaded.
void EnsureDatabaseDriver(const QString &driverName = RequiredDriverName());

bool IsDriverMissingError(const QString &message);

} // namespace DoAccess
