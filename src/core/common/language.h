#pragma once
#include <QString>

class QCoreApplication;

// The language of the programs' own words (help, summaries, hints, errors
// of the command lines): Chinese under a Chinese locale, English otherwise.
// The system's Chinese messages stay Chinese either way.
namespace Language {

// True when the first of LC_ALL, LC_MESSAGES and LANG that is set (and not
// empty) names a Chinese locale (zh, zh_CN.UTF-8, zh_TW, ...).
bool Chinese();

// Installs the translation of the programs' texts for that language: from
// the installed folder share/ferrowind/translations beside the program's
// bin folder when it is there, else the copy built into the program.
// Returns false when neither could be loaded.
bool Install(QCoreApplication &app);

// The installed translations folder for a program in `binDir`.
QString InstalledTranslationsDir(const QString &binDir);

} // namespace Language
