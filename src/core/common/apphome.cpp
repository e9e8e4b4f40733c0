#include "common/apphome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString &explicitHome()
{
    static QString home;
    return home;
}
} // namespace

namespace AppHome {

void Set(const QString &dir) { explicitHome() = dir; }

QString DirNoSep()
{
    QString dir = explicitHome();
    if (dir.isEmpty())
        dir = qEnvironmentVariable("FERROWIND_HOME");
    if (dir.isEmpty())
        dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                           : QDir::currentPath();
    QString abs = QFileInfo(dir).absoluteFilePath();
    while (abs.size() > 1 && abs.endsWith(kPathSep))
        abs.chop(1);
    return abs;
}

QString Dir()
{
    QString d = DirNoSep();
    if (!d.endsWith(kPathSep))
        d += kPathSep;
    return d;
}

} // namespace AppHome
