#pragma once
#include <QCoreApplication>
#include <QString>

// The command line's own words go through Qt's translation functions in
// the context "Cli": Cli::tr("..."). They are English in the sources and
// Chinese in translations/ferrowind_zh_CN.ts. The words that come back in
// several commands are the functions below.
class Cli {
    Q_DECLARE_TR_FUNCTIONS(Cli)
};

// A message of the system as the command line shows it: its own Chinese
// text, without the sentences that only make sense in a window (what the
// Yes and No buttons of a start-up failure do, the "查询导入文件" /
// "查询导出文件" steps of the dialogs), the sentence asking to retry and
// contact support, and the support-contact block. Line breaks become plain
// LF; runs of empty lines shrink to one. The command line's own texts pass
// unchanged.
QString CliText(const QString &message);

// "category N does not exist (see 'ferrowind-cli categories')".
QString NoSuchCategoryText(int cID);
// A plural count with its noun: "1 item", "2 items".
QString ItemsText(qint64 n);
// "yes" or "no", for a yes/no column of a table.
QString YesNoText(bool yes);
