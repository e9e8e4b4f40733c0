// ferrowind: the desktop program.
//   ferrowind [--home DIR] [--db CONNECTION] [--screenshot FILE.png [--screenshot-search TEXT]]
//             [--screenshot-dialogs DIR]
//   ferrowind -h | --help | -V | --version
#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>

#include "appsetup.h"
#include "common/apphome.h"
#include "common/drivermessages.h"
#include "common/globaloptions.h"
#include "common/language.h"
#include "database/dbconnection.h"
#include "desktopapp.h"
#include "dialogshots.h"
#include "mainfrm.h"

namespace {

// Help, version and usage errors are printed before the window system is
// needed, so they work without a graphical session too.
int printWithoutWindow(int argc, char **argv, const GlobalOptions &options)
{
    QCoreApplication app(argc, argv);
    Language::Install(app);
    if (options.version) {
        std::fprintf(stdout, "%s\n", qPrintable(VersionLine()));
        return 0;
    }
    if (options.help) {
        std::fputs(qPrintable(DesktopHelpText()), stderr);
        return 0;
    }
    std::fprintf(stderr, "ferrowind: %s\n%s\n", qPrintable(options.error),
                 qPrintable(SeeHelpText(QStringLiteral("ferrowind"))));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    GlobalOptions options =
        ParseGlobalOptions(args, {QStringLiteral("--screenshot"), QStringLiteral("--screenshot-search"),
                                  QStringLiteral("--screenshot-dialogs")});
    if (options.ok() && !options.rest.isEmpty())
        options.error = UnexpectedArgumentText(options.rest.first());
    if (options.help || options.version || !options.ok())
        return printWithoutWindow(argc, argv, options);
    const QString screenshot = options.own.value(QStringLiteral("--screenshot"));
    const QString dialogShots = options.own.value(QStringLiteral("--screenshot-dialogs"));
    const QString shotSearch = options.own.value(QStringLiteral("--screenshot-search"));
    if (!AppSetup::HasDisplay()) {
        std::fprintf(stderr, "%s\n", AppSetup::NoDisplayText().toLocal8Bit().constData());
        return 1;
    }
    AppSetup::BeforeApplication();
    QApplication app(argc, argv);
    InstallDriverMessageFilter(); // the drivers' own lines stay off the terminal
    AppSetup::Prepare(app);
    Language::Install(app);
    // The installed desktop entry (ferrowind.desktop) is this window's: its
    // name and icon in the task bar.
    QGuiApplication::setDesktopFileName(QStringLiteral("ferrowind"));
    if (!options.home.isEmpty())
        AppHome::Set(options.home);
    if (!options.db.isEmpty()) {
        DbChoice::Set(options.db);
        if (const QString warning = CommandLinePasswordWarning(options.db); !warning.isEmpty())
            std::fprintf(stderr, "ferrowind: %s\n", warning.toLocal8Bit().constData());
    }
    // The application folder holds the database and the stores.
    QDir().mkpath(AppHome::DirNoSep());

    DesktopApp desktop;
    if (!desktop.Start())
        return 1;
    if (!screenshot.isEmpty() || !dialogShots.isEmpty()) {
        // Made offscreen for the documentation: the window as it opens (with
        // the filter in use, when asked: applied now, so that the pictures
        // of the first item found are read by the time of the picture), and
        // the dialogs as they open on it.
        if (!shotSearch.isEmpty())
            desktop.MainFrm()->SetSearchText(shotSearch);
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
