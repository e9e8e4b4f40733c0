/*
 * Filters Qt log output with a handler that drops the lines IsDriverMessage recognises, either by
 * a category starting "qt.sql" or by a fixed list of message prefixes. All other lines go on to
 * the previous handler, or to stderr when there was none.
 */
#include <QString>
#include <QtGlobal>

#include "common/drivermessages.h"

#include <cstdio>
#include <cstring>

namespace {

QtMessageHandler g_previous = nullptr;

void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Fatal messages always pass, even from a driver.
    if (type != QtFatalMsg && IsDriverMessage(context.category, message))
        return;
    if (g_previous) {
        g_previous(type, context, message);
    } else {
        const QByteArray text = qFormatLogMessage(type, context, message).toLocal8Bit();
        std::fprintf(stderr, "%s\n", text.constData());
    }
}

} // namespace

bool IsDriverMessage(const char *category, const QString &message)
{
    if (category && std::strncmp(category, "qt.sql", 6) == 0)
        return true;
    static const char *const prefixes[] = {
        "QPSQLDriver::", "QPSQLResult::", "QSQLiteDriver::", "QSQLiteResult::", "QSqlQuery::",
        "QSqlDatabasePrivate::", "QSqlDatabase:", "Unable to free statement",
    };
    for (const char *p : prefixes)
        if (message.startsWith(QLatin1String(p)))
            return true;
    return false;
}

void InstallDriverMessageFilter()
{
    // A second install would make g_previous point at filter itself, so every message would
    // recurse.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_previous = qInstallMessageHandler(filter);
}
