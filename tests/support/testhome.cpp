#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "common/apphome.h"
#include "database/doaccess_schema.h"
#include "database/tdm.h"

TestHome::TestHome()
{
    AppHome::Set(dir_.path());
}

TestHome::~TestHome() { AppHome::Set(QString()); }

QString TestHome::Dir() const { return QFileInfo(dir_.path()).absoluteFilePath() + u'/'; }

QString TestHome::Path(const QString &relative) const { return Dir() + relative; }

std::unique_ptr<TDm> TestHome::OpenDb() const
{
    auto dm = std::make_unique<TDm>();
    QString message;
    if (!DoAccess::StartDatabase(*dm, &message))
        qFatal("cannot open test database: %s", qPrintable(message));
    return dm;
}

QString SharedDir() { return QDir::cleanPath(QStringLiteral(FW_SHARED_DIR)); }
QString SourceDir() { return QStringLiteral(FW_SOURCE_DIR); }
QString CliPath() { return QStringLiteral(FW_CLI_PATH); }
QString MkPackagePath() { return QStringLiteral(FW_MKPACKAGE_PATH); }

bool MakePackage(const QStringList &args)
{
    QProcess p;
    p.start(MkPackagePath(), args);
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("ferrowind-mkpackage %s failed: %s", qPrintable(args.join(u' ')),
                 p.readAllStandardError().constData());
        return false;
    }
    return true;
}

QString SafeDataHome()
{
    static QTemporaryDir dir;
    return dir.path();
}

QProcessEnvironment SafeCliEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FERROWIND_HOME"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), SafeDataHome());
    return env;
}

CliResult RunCliWith(const QStringList &args, const QProcessEnvironment &env, const QString &workDir,
                     const QString &program)
{
    QProcess p;
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.setProcessEnvironment(env);
    p.start(program.isEmpty() ? CliPath() : program, args);
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

CliResult RunCli(const QStringList &args, const QString &home, const QString &workDir)
{
    const QStringList all = home.isEmpty() ? args : QStringList{QStringLiteral("--home"), home} + args;
    return RunCliWith(all, SafeCliEnvironment(), workDir);
}

qint64 InsertRow(TDm &dm, const QString &table, const QVariantMap &values)
{
    QStringList cols, marks;
    QVariantList binds;
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << u'"' + it.key() + u'"';
        marks << QStringLiteral("?");
        binds << it.value();
    }
    dm.Run(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(table, cols.join(u','), marks.join(u',')),
           binds);
    return dm.LastInsertId();
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}
