// Help on every command, and the option errors every command reports the
// same way. A usage error creates nothing: no application folder, no
// database.
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "testhome.h"

namespace {

// Every command, in the order the top-level help lists them.
const QStringList kCommands{"init",     "import",      "import-folder", "categories",  "category",
                            "items",    "browse",      "check",         "uncheck",     "toggle",
                            "uncheck-all", "delete-items", "export",    "export-tree", "convert",
                            "cleanup",  "help"};

} // namespace

// Checks the CLI's help and usage-error output from outside. Each slot runs the program through
// RunCli, then inspects the exit status, standard output, standard error and what exists on disk
// afterwards.
class TstCliHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Five rows. The three spellings of top-level help share one expected usage line, and the two
    // spellings of the version flag share one expected version line.
    void topLevel_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("starts");
        QTest::newRow("--help") << QStringList{"--help"} << "usage: ferrowind-cli [--home DIR] [--db CONNECTION] COMMAND";
        QTest::newRow("-h") << QStringList{"-h"} << "usage: ferrowind-cli [--home DIR] [--db CONNECTION] COMMAND";
        QTest::newRow("help") << QStringList{"help"} << "usage: ferrowind-cli [--home DIR] [--db CONNECTION] COMMAND";
        QTest::newRow("--version") << QStringList{"--version"} << "Ferrowind V 2.02";
        QTest::newRow("-V") << QStringList{"-V"} << "Ferrowind V 2.02";
    }
    void topLevel()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, starts);
        TestHome home;
        // This is a path under the test home that nothing creates beforehand. The last check
        // proves that neither help nor the version flag made it.
        const QString folder = home.Path(QStringLiteral("app"));
        const CliResult r = RunCli(args, folder);
        QCOMPARE(r.status, 0);
        // Only the start of the output is fixed, so help text after the first line can change
        // without breaking these rows. The whole output is printed if the check fails.
        QVERIFY2(r.out.startsWith(starts), qPrintable(r.out));
        QVERIFY(r.err.isEmpty());
        QVERIFY(!QFileInfo::exists(folder));
    }

    // The command list follows the work: every command once, in order, with
    // its line; the folder in use and why.
    void topLevelListsTheCommandsInOrder()
    {
        TestHome home;
        const CliResult r = RunCli({"--help"}, home.Dir());
        // at holds the position where the previous command's line was found. Starting at 0 means
        // the first command must appear somewhere after the very start of the output.
        qsizetype at = 0;
        for (const QString &c : kCommands) {
            // The leading newline, two spaces and trailing space anchor the name to the start of a
            // list line. That way "import" cannot match "import-folder", and "export" cannot match
            // "export-tree".
            const qsizetype next = r.out.indexOf(QStringLiteral("\n  %1 ").arg(c), at);
            // The search starts at the previous hit, so a command listed before its place in
            // kCommands is not found and yields -1, failing the check. A missing command fails the
            // same way.
            QVERIFY2(next > at, qPrintable(c));
            at = next;
        }
        // chopped(1) drops the final character of home.Dir(), the separator it ends with (the
        // import path in doubleDashEndsTheOptions shows that trailing separator). The folder line
        // is followed by its reason on a wrapped, indented line.
        QVERIFY(r.out.contains(QStringLiteral("application folder: ") + home.Dir().chopped(1)
                               + QStringLiteral("\n  (given with --home)")));
    }

    void everyCommandHasHelp_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("command");
        // Three spellings for each of the 17 commands make 51 rows. They include "help help",
        // since help is itself in the list.
        for (const QString &c : kCommands) {
            QTest::newRow(qPrintable(c + " --help")) << QStringList{c, "--help"} << c;
            QTest::newRow(qPrintable(c + " -h")) << QStringList{c, "-h"} << c;
            QTest::newRow(qPrintable("help " + c)) << QStringList{"help", c} << c;
        }
        // Help wins over whatever else is wrong on the line.
        QTest::newRow("with a bad option") << QStringList{"import", "--bogus", "-h"} << "import";
    }
    void everyCommandHasHelp()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, command);
        TestHome home;
        const QString folder = home.Path(QStringLiteral("app"));
        const CliResult r = RunCli(args, folder);
        QCOMPARE(r.status, 0);
        // Each help page must start with a usage line naming its command, and contain an options
        // section, the -h line and an example. The folder check works as in topLevel.
        QVERIFY2(r.out.startsWith(QStringLiteral("usage: ferrowind-cli %1").arg(command)), qPrintable(r.out));
        QVERIFY(r.out.contains(QStringLiteral("\noptions:\n")));
        QVERIFY(r.out.contains(QStringLiteral("  -h, --help")));
        QVERIFY(r.out.contains(QStringLiteral("\nexample:\n  ferrowind-cli ")));
        QVERIFY(!QFileInfo::exists(folder));
    }

    // Options with a default say it.
    void helpShowsDefaults_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("line");
        QTest::newRow("kind") << "import" << "--kind auto|taobao|taobao4|taobao5|paipai";
        QTest::newRow("import pictures") << "import" << "(default: same when that folder exists, else images)";
        QTest::newRow("folder pictures") << "import-folder" << "(default: same)";
        QTest::newRow("export pictures") << "export" << "(default: same)";
        QTest::newRow("if-exists") << "export-tree" << "--if-exists overwrite|merge|ignore|cancel";
        QTest::newRow("table") << "items" << "(default: generic)";
        QTest::newRow("range") << "import-folder" << "(default: all)";
    }
    void helpShowsDefaults()
    {
        QFETCH(QString, command);
        QFETCH(QString, line);
        // No folder is passed here, because only the help text matters.
        const CliResult r = RunCli({command, "--help"});
        // simplified() collapses runs of whitespace, including line breaks, on both sides. A
        // default that the help wraps over two lines still matches.
        QVERIFY2(r.out.simplified().contains(line.simplified()), qPrintable(r.out));
    }

    // Each row pairs a bad command line with text that standard error must hold. Some rows give
    // only the tail of a message, such as the suggestion, because usageErrors also accepts the
    // text anywhere in the output.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message"); // after "ferrowind-cli: "
        QTest::newRow("needs a value") << QStringList{"import", "a.csv", "--kind"}
                                       << "import: option --kind needs a value";
        QTest::newRow("given twice") << QStringList{"export", "x", "--format", "paipai", "--format", "generic",
                                                    "--category", "1"}
                                     << "export: option --format given twice";
        QTest::newRow("flag given twice") << QStringList{"categories", "--all", "--all"}
                                          << "categories: option --all given twice";
        QTest::newRow("unknown option") << QStringList{"categories", "--everything"}
                                        << "categories: unknown option --everything";
        QTest::newRow("unknown short option") << QStringList{"items", "1", "-x"} << "items: unknown option -x";
        QTest::newRow("flag with a value") << QStringList{"categories", "--json=yes"}
                                           << "categories: option --json takes no value";
        QTest::newRow("unknown format") << QStringList{"export", "x", "--format", "youa", "--category", "1"}
                                        << "export: unknown value \"youa\" for --format (generic, taobao4, taobao5, paipai)";
        QTest::newRow("old table name") << QStringList{"items", "1", "--table", "base"}
                                        << "items: unknown value \"base\" for --table (generic, taobao4, taobao5, paipai, youa); did you mean generic?";
        QTest::newRow("old view name") << QStringList{"browse", "1", "taobao"}
                                       << "browse: unknown view \"taobao\" (generic, taobao4, paipai); did you mean taobao4?";
        QTest::newRow("old format name") << QStringList{"export", "x", "--category", "1", "--format", "taobao"}
                                         << "did you mean taobao4 or taobao5?";
        QTest::newRow("missing argument") << QStringList{"convert", "in.csv", "--to", "paipai"}
                                          << "convert: missing OUT.csv";
        QTest::newRow("extra argument") << QStringList{"import", "a.csv", "b.csv"}
                                        << "import: unexpected argument \"b.csv\"";
        QTest::newRow("required option") << QStringList{"convert", "a.csv", "b.csv"} << "convert: --to is required";
        QTest::newRow("pictures twice over") << QStringList{"import", "a.csv", "--pictures", "same", "--no-pictures"}
                                             << "import: --pictures, --picture-dir and --no-pictures exclude each other";
        QTest::newRow("folder and keyword") << QStringList{"export-tree", "o", "--format", "paipai", "--categories", "1",
                                                           "--pictures", "none", "--picture-dir", "p"}
                                            << "--pictures, --picture-dir and --no-pictures exclude each other";
        QTest::newRow("rename alone") << QStringList{"import", "a.csv", "--rename"} << "import: --rename goes with --into";
        QTest::newRow("new and into") << QStringList{"import-folder", "d", "--new", "--into", "1"}
                                      << "import-folder: --new and --into exclude each other";
        QTest::newRow("id not a number") << QStringList{"items", "one"} << "items: category id must be a number: one";
        QTest::newRow("id too large") << QStringList{"check", "99999999999"} << "check: item id out of range: 99999999999";
        QTest::newRow("unknown action") << QStringList{"category", "move", "1"} << "category: unknown action \"move\"";
        QTest::newRow("parent elsewhere") << QStringList{"category", "copy", "1", "--parent", "2"}
                                          << "category: --parent belongs to add";
        QTest::newRow("unknown command") << QStringList{"imprt"} << "unknown command \"imprt\"; did you mean import?";
        QTest::newRow("start of a command") << QStringList{"export-t", "x"}
                                            << "unknown command \"export-t\"; did you mean export-tree?";
        // The trailing newline asserts that the message ends right after the quoted name, with no
        // "did you mean" added when no command is close.
        QTest::newRow("nothing like it") << QStringList{"frobnicate"} << "unknown command \"frobnicate\"\n";
        QTest::newRow("help of nothing") << QStringList{"help", "imprt"}
                                         << "help: unknown command \"imprt\"; did you mean import?";
        QTest::newRow("mistyped option") << QStringList{"import", "a.csv", "--picture", "same"}
                                         << "import: unknown option --picture; did you mean --pictures?";
        QTest::newRow("mistyped value") << QStringList{"export", "x", "--format", "paipia", "--category", "1"}
                                        << "(generic, taobao4, taobao5, paipai); did you mean paipai?";
        QTest::newRow("mistyped action") << QStringList{"category", "delet", "1"}
                                         << "unknown action \"delet\" (add, rename, copy, delete, clear); did you "
                                            "mean delete?";
        // Rows that start with an option exercise the parsing of options placed before the
        // command. usageErrors runs these rows without the app folder.
        QTest::newRow("global option twice") << QStringList{"--home", "a", "--home", "b", "init"}
                                             << "option --home given twice";
        QTest::newRow("global option without value") << QStringList{"--home"} << "option --home needs a value";
        QTest::newRow("unknown global option") << QStringList{"--verbose", "init"} << "unknown option --verbose";
        QTest::newRow("no command") << QStringList{} << "missing COMMAND";
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        TestHome home;
        const QString folder = home.Path(QStringLiteral("app"));
        // An empty list or a leading option marks a global row. Those rows run with an empty
        // folder argument instead of the app folder; both kinds pass home.Dir() as the third
        // argument.
        const bool global = args.isEmpty() || args.first().startsWith(u'-');
        const CliResult r = global ? RunCli(args, QString(), home.Dir()) : RunCli(args, folder, home.Dir());
        // Status 2 marks a usage error. It is distinct from status 1, a failure at run time, as
        // seen in doubleDashEndsTheOptions.
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.startsWith(QStringLiteral("ferrowind-cli: ")), qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("ferrowind-cli: ") + message) || r.err.contains(message),
                 qPrintable(r.err));
        // A usage error writes nothing to standard output; everything goes to standard error.
        QVERIFY(r.out.isEmpty());
        // Nothing was made: neither the folder nor a database anywhere.
        QVERIFY(!QFileInfo::exists(folder));
        // The folder given as the third argument must still be empty, so no database or folder
        // appeared there either.
        QVERIFY(QDir(home.Dir()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        // The data folder named by SafeDataHome() must not have gained a ferrowind folder either.
        QVERIFY(!QFileInfo::exists(SafeDataHome() + QStringLiteral("/ferrowind")));
    }

    // After "--" everything is an argument: a file named like an option.
    void doubleDashEndsTheOptions()
    {
        TestHome home;
        // "--" ends option parsing, so "--json" is taken as the name of the file to import rather
        // than as the flag.
        const CliResult r = RunCli({"import", "--", "--json"}, home.Path(QStringLiteral("app")), home.Dir());
        // Status 1, not 2: parsing succeeded, and the run then failed on the missing file.
        QCOMPARE(r.status, 1);
        // The reported path is home.Dir() with "--json" appended. This shows the relative name was
        // resolved against the third argument's folder and kept intact.
        QVERIFY2(r.err.startsWith(QStringLiteral("ferrowind-cli: 当前导入文件不存在：") + home.Dir()
                                  + QStringLiteral("--json")),
                 qPrintable(r.err));
    }
};

// Builds a main() that runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstCliHelp)
#include "tst_cli_help.moc"
