#include "appsetup.h"

#include <QApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include "uifont.h"

namespace {

// Qt texts that Qt's own Chinese translations leave in English (the file
// dialog's kinds of entries). Asked last: Qt's translations win where they
// have the text.
class QtTextsFallback : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        static const QHash<QByteArray, QString> texts{
            {"Folder", QStringLiteral("文件夹")},     {"File Folder", QStringLiteral("文件夹")},
            {"File", QStringLiteral("文件")},         {"%1 File", QStringLiteral("%1 文件")},
            {"Drive", QStringLiteral("驱动器")},      {"Shortcut", QStringLiteral("快捷方式")},
            {"Alias", QStringLiteral("替身")},        {"Unknown", QStringLiteral("未知")},
        };
        return texts.value(QByteArray(sourceText));
    }
};

} // namespace

namespace AppSetup {

void BeforeApplication()
{
    // The platform's accessibility bridge is on even when no assistive
    // technology announced itself yet.
    if (qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    // The file dialog writes dates and sizes the system's way; the program
    // is Chinese whatever the system's language, and so are they.
    if (qEnvironmentVariableIsEmpty("LC_ALL")) {
        const QString lang = qEnvironmentVariable("LANG");
        for (const char *category : {"LC_TIME", "LC_MESSAGES"})
            if (!qEnvironmentVariable(category, lang).startsWith(u"zh"))
                qputenv(category, "zh_CN.UTF-8");
    }
}

void Prepare(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    app.installTranslator(new QtTextsFallback(&app));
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
