// ferrowind: the desktop program.
//   ferrowind [--home DIR] [--db CONNECTION] [--screenshot FILE.png] [--screenshot-dialogs DIR]
#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>

#include "appsetup.h"
#include "common/apphome.h"
#include "common/drivermessages.h"
#include "database/dbconnection.h"
#include "desktopapp.h"
#include "dialogshots.h"
#include "mainfrm.h"

namespace {

void usage()
{
    std::fputs("usage: ferrowind [--home DIR] [--db CONNECTION] [--screenshot FILE.png] [--screenshot-dialogs DIR]\n"
               "  --home DIR        the application folder (settings, stores, Data2.db)\n"
               "  --db CONNECTION   the database to open instead of Data2.db: a SQLite file,\n"
               "                    \"Provider=SQLite;Data Source=PATH\", \"Provider=PostgreSQL;Host=...;\n"
               "                    Port=...;Database=...;User ID=...\", \"postgresql://USER@HOST:PORT/DB\"\n"
               "                    or \"FILE NAME=PATH.udl\" (also FERROWIND_DB)\n",
               stderr);
}

} // namespace

int main(int argc, char **argv)
{
    QString home;
    QString db;
    QString screenshot;
    QString dialogShots;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == u"--home" && i + 1 < argc) {
            home = QString::fromLocal8Bit(argv[++i]);
        } else if (a.startsWith(QStringLiteral("--home="))) {
            home = a.mid(7);
        } else if (a == u"--db" && i + 1 < argc) {
            db = QString::fromLocal8Bit(argv[++i]);
        } else if (a.startsWith(QStringLiteral("--db="))) {
            db = a.mid(5);
        } else if (a == u"--screenshot" && i + 1 < argc) {
            screenshot = QString::fromLocal8Bit(argv[++i]);
        } else if (a == u"--screenshot-dialogs" && i + 1 < argc) {
            dialogShots = QString::fromLocal8Bit(argv[++i]);
        } else if (a == u"--help") {
            usage();
            return 0;
        } else {
            usage();
            return 2;
        }
    }
    if (!AppSetup::HasDisplay()) {
        std::fprintf(stderr, "%s\n", AppSetup::NoDisplayText().toLocal8Bit().constData());
        return 1;
    }
    AppSetup::BeforeApplication();
    QApplication app(argc, argv);
    InstallDriverMessageFilter(); // the drivers' own lines stay off the terminal
    AppSetup::Prepare(app);
    if (!home.isEmpty())
        AppHome::Set(home);
    if (!db.isEmpty()) {
        DbChoice::Set(db);
        if (const QString warning = CommandLinePasswordWarning(db); !warning.isEmpty())
            std::fprintf(stderr, "ferrowind: %s\n", warning.toLocal8Bit().constData());
    }
    // The application folder holds the database and the stores.
    QDir().mkpath(AppHome::DirNoSep());

    DesktopApp desktop;
    if (!desktop.Start())
        return 1;
    if (!screenshot.isEmpty() || !dialogShots.isEmpty()) {
        // Made offscreen for the documentation: the window as it opens, and
        // the dialogs as they open on it.
        int status = 0;
        QTimer::singleShot(300, &app, [&] {
            if (!screenshot.isEmpty() && !desktop.MainFrm()->grab().save(screenshot, "PNG"))
                status = 1;
            if (!dialogShots.isEmpty() && !SaveDialogScreenshots(*desktop.MainFrm(), *desktop.Dm(), dialogShots))
                status = 1;
            app.quit();
        });
        app.exec();
        return status;
    }
    return app.exec();
}
