/*
 * Picks the language of the programs' texts from the locale variables and installs the matching Qt
 * translation. The installed folder beside the binary is tried first, then the copy compiled into
 * the program's resources.
 */
#include "common/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace Language {

bool Chinese()
{
    // The first variable that is not empty decides: LC_ALL=C with LANG=zh_CN gives English.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value.startsWith(QStringLiteral("zh"));
    }
    return false;
}

QString InstalledTranslationsDir(const QString &binDir)
{
    return QDir::cleanPath(binDir + QStringLiteral("/../share/ferrowind/translations"));
}

bool Install(QCoreApplication &app)
{
    // English needs its file too: it holds the plural forms ("1 file",
    // "2 files") of the texts written with a count.
    const QString name = Chinese() ? QStringLiteral("ferrowind_zh_CN") : QStringLiteral("ferrowind_en");
    // The translator is parented to the application, so it lives as long as the app once
    // installed. If neither place loads, it is deleted.
    auto *translator = new QTranslator(&app);
    for (const QString &dir : {InstalledTranslationsDir(QCoreApplication::applicationDirPath()),
                               QStringLiteral(":/i18n")}) {
        if (translator->load(name, dir)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    delete translator;
    return false;
}

} // namespace Language
