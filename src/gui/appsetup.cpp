#include "appsetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include "uifont.h"

namespace AppSetup {

void BeforeApplication()
{
    // The platform's accessibility bridge is on even when no assistive
    // technology announced itself yet.
    if (qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

void Prepare(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *name : {"qtbase_zh_CN", "qt_zh_CN"}) {
        auto *t = new QTranslator(&app);
        if (t->load(QString::fromLatin1(name), dir))
            app.installTranslator(t);
        else
            delete t;
    }
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(style);
    app.setFont(UiFont());
    app.setApplicationName(QStringLiteral("Ferrowind V"));
    app.setApplicationDisplayName(QString());
}

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString NoDisplayText()
{
    return QStringLiteral("ferrowind: the desktop program needs a graphical session (no DISPLAY or "
                          "WAYLAND_DISPLAY); use the command line instead: ./run COMMAND ... (./run --help)");
}

} // namespace AppSetup
