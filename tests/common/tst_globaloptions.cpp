// The global options both programs read with one parser.
#include <QTest>

#include "common/globaloptions.h"

class TstGlobalOptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the argument list and the expected results. "screenshot" is an extra option
    // that this caller registers, and "rest" is what is left for the command after the global
    // options.
    void parse_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("db");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("version");
        QTest::addColumn<QString>("screenshot"); // an option of the desktop program's own
        QTest::addColumn<QStringList>("rest");
        QTest::addColumn<QString>("error");

        const QStringList none;
        // With no arguments every field stays empty or false, and no error is set.
        QTest::newRow("nothing") << none << "" << "" << false << false << "" << none << "";
        // Both "--home h" and "--db=x.db" are accepted. Reading stops at the first non-option,
        // "import", so the later "--home y" goes into rest untouched and is not counted as a
        // second --home.
        QTest::newRow("both forms") << QStringList{"--home", "h", "--db=x.db", "import", "--home", "y"} << "h"
                                    << "x.db" << false << false << "" << QStringList{"import", "--home", "y"} << "";
        // -h sets help but reading goes on, so the --home after it still applies and "init"
        // becomes rest.
        QTest::newRow("help anywhere before the command")
            << QStringList{"-h", "--home", "h", "init"} << "h" << "" << true << false << "" << QStringList{"init"} << "";
        // -V sets version and stops reading, so the unknown "--bogus" after it is neither reported
        // nor kept in rest.
        QTest::newRow("version ends the reading") << QStringList{"-V", "--bogus"} << "" << "" << false << true << ""
                                                  << none << "";
        // "--" ends the options and is dropped. What follows, even "--home", goes into rest.
        QTest::newRow("double dash") << QStringList{"--", "--home"} << "" << "" << false << false << ""
                                     << QStringList{"--home"} << "";
        // A caller-registered option takes its value in the same way and is stored in the own map
        // under its name.
        QTest::newRow("own option") << QStringList{"--screenshot", "a.png", "--home=h"} << "h" << "" << false << false
                                    << "a.png" << none << "";
        // An option given twice is an error, and the first value stays in home.
        QTest::newRow("given twice") << QStringList{"--home", "a", "--home", "b"} << "a" << "" << false << false << ""
                                     << none << "option --home given twice";
        // An option at the end with no argument after it gives a "needs a value" error.
        QTest::newRow("missing value") << QStringList{"--db"} << "" << "" << false << false << "" << none
                                       << "option --db needs a value";
        // A value of only blanks counts as missing, so the value is trimmed before the check, and
        // home stays empty.
        QTest::newRow("empty value") << QStringList{"--home=  "} << "" << "" << false << false << "" << none
                                     << "option --home needs a value";
        // An unknown option is reported by name without its "=value" part. Rest stays empty on
        // error even though "init" followed.
        QTest::newRow("unknown") << QStringList{"--verbose=1", "init"} << "" << "" << false << false << "" << none
                                 << "unknown option --verbose";
    }
    void parse()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, home);
        QFETCH(QString, db);
        QFETCH(bool, help);
        QFETCH(bool, version);
        QFETCH(QString, screenshot);
        QFETCH(QStringList, rest);
        QFETCH(QString, error);
        // The second argument lists the options this caller accepts beyond the shared ones.
        const GlobalOptions o = ParseGlobalOptions(args, {QStringLiteral("--screenshot")});
        QCOMPARE(o.error, error);
        // ok() must agree with an empty error string in every row.
        QCOMPARE(o.ok(), error.isEmpty());
        QCOMPARE(o.home, home);
        QCOMPARE(o.db, db);
        QCOMPARE(o.help, help);
        QCOMPARE(o.version, version);
        // value() gives an empty string when the option was not given, which matches the empty
        // column.
        QCOMPARE(o.own.value(QStringLiteral("--screenshot")), screenshot);
        QCOMPARE(o.rest, rest);
    }
};

QTEST_GUILESS_MAIN(TstGlobalOptions)
#include "tst_globaloptions.moc"
