/*
 * Checks through Qt SQL that the engine's driver can be loaded, and recognises the resulting
 * failure by a case-insensitive search for the fixed phrase anywhere in a message.
 */
#include "database/driver_check.h"

#include <QSqlDatabase>

#include "database/sqldialect.h"
#include "database/tdm.h"

namespace DoAccess {

QString DriverMissingPhrase() { return QStringLiteral("Driver not loaded"); }

QString RequiredDriverName() { return SqlDialect().DriverName(); }

void EnsureDatabaseDriver(const QString &driverName)
{
    if (!QSqlDatabase::isDriverAvailable(driverName))
        throw DbError(DriverMissingPhrase() + QStringLiteral(": ") + driverName);
}

bool IsDriverMissingError(const QString &message)
{
    return message.contains(DriverMissingPhrase(), Qt::CaseInsensitive);
}

} // namespace DoAccess
