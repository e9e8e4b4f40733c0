// Running installed programs as a user's shell would: nothing in the
// environment points them to their own files or to Qt's.
#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "testhome.h"

struct InstalledRun {
    int status = -1; // exit status; -1 when it crashed or did not finish
    QString out;
    QString err;
};

// The environment of a user's shell in the locale `lang`: no Qt plug-in or
// library path, no language but LANG, no application folder.
inline QProcessEnvironment PlainEnvironment(const QString &lang = QStringLiteral("C.UTF-8"))
{
    QProcessEnvironment env = SafeCliEnvironment();
    for (const char *name : {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH", "LD_LIBRARY_PATH", "QT_QPA_PLATFORM",
                             "LC_ALL", "LC_MESSAGES", "FERROWIND_HOME"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), lang);
    return env;
}

inline InstalledRun RunProgram(const QString &program, const QStringList &args,
                               const QProcessEnvironment &env = PlainEnvironment(), const QString &workDir = QString())
{
    QProcess p;
    p.setProcessEnvironment(env);
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(program, args);
    if (!p.waitForFinished(600000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
