#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

#include "common/messages.h"

// The options both programs take before anything else, read by one parser:
//   --home DIR        the application folder
//   --db CONNECTION   the database
//   -h, --help        the program's help
//   -V, --version     the version
// "--name VALUE" or "--name=VALUE"; an option given twice, a missing or
// empty value, or an unknown option is an error that names it. The options
// end at the first argument that is not one (ferrowind-cli's command) or
// after "--".
struct GlobalOptions {
    QString home;          // --home, empty when not given
    QString db;            // --db, empty when not given
    bool help = false;
    bool version = false;
    // Options of the program's own that take a value (the desktop program's
    // --screenshot FILE), by name.
    QMap<QString, QString> own;
    QStringList rest;      // the arguments after the options
    QString error;         // a usage error, in the user's language; empty when none

    bool ok() const { return error.isEmpty(); }
};

// Reads the options at the front of `args` (without the program's name).
// `ownOptions` names further options that take a value and are kept in
// GlobalOptions::own. After -V or --version nothing more is read.
GlobalOptions ParseGlobalOptions(const QStringList &args, const QStringList &ownOptions = {});

// What -V and --version print: "Ferrowind V 2.02".
QString VersionLine();

// The texts (the help of the four options, the option errors) are in
// common/messages.h.
