#include "common/apphome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>
#include <optional>

#include "common/messages.h"

namespace {

struct State {
    std::mutex mutex;
    QString explicitHome;
    std::optional<AppHome::Resolution> resolved;
};

State &state()
{
    static State s;
    return s;
}

QString absoluteNoSep(const QString &dir)
{
    QString abs = QFileInfo(dir).absoluteFilePath();
    while (abs.size() > 1 && abs.endsWith(kPathSep))
        abs.chop(1);
    return abs;
}

AppHome::Resolution resolve(const QString &explicitHome)
{
    using AppHome::Source;
    if (!explicitHome.isEmpty())
        return {absoluteNoSep(explicitHome), Source::Option};
    const QString env = qEnvironmentVariable("FERROWIND_HOME");
    if (!env.isEmpty())
        return {absoluteNoSep(env), Source::Environment};
    const QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                        : QString();
    if (!exeDir.isEmpty() && QFileInfo(exeDir + QStringLiteral("/Data2.db")).isFile())
        return {absoluteNoSep(exeDir), Source::Portable};
    const QString user = AppHome::UserDataDir();
    if (!user.isEmpty())
        return {absoluteNoSep(user), Source::UserData};
    // No data folder on this platform (no HOME): the working folder.
    return {absoluteNoSep(QDir::currentPath()), Source::UserData};
}

} // namespace

namespace AppHome {

QString Resolution::Why() const
{
    switch (source) {
    case Source::Option: return HomeFromOptionText();
    case Source::Environment: return HomeFromEnvironmentText();
    case Source::Portable: return HomeBesideProgramText();
    case Source::UserData: break;
    }
    return HomeUserDataText();
}

void Set(const QString &dir)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    s.explicitHome = dir;
    s.resolved.reset();
}

Resolution Resolve()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    if (s.resolved)
        return *s.resolved;
    const Resolution r = resolve(s.explicitHome);
    // Before the application object exists the executable's folder is not
    // known yet: such an answer is not kept.
    if (QCoreApplication::instance() || r.source == Source::Option)
        s.resolved = r;
    return r;
}

QString UserDataDir()
{
    // The same folder for the desktop program and the command line, so it
    // is named here rather than taken from the running program's name.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return QString();
    return base + QStringLiteral("/ferrowind");
}

QString DirNoSep() { return Resolve().dir; }

QString Dir()
{
    QString d = DirNoSep();
    if (!d.endsWith(kPathSep))
        d += kPathSep;
    return d;
}

} // namespace AppHome
