// The category and item commands of the command-line front end, run on a
// fresh application folder.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "database/tdm.h"
#include "testhome.h"

namespace {
using Result = CliResult;

// Runs the command line with the test folder as its application folder; the result carries the
// exit status, standard output and standard error.
Result runCli(const TestHome &home, const QStringList &args)
{
    return RunCli(args, home.Dir());
}

QJsonArray jsonOf(const Result &r)
{
    // If the output is not JSON, the raw text is printed as a warning. `d.array()` then returns an
    // empty array, and the same happens for a JSON object, so a size check fails instead of
    // crashing.
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(r.out.toUtf8(), &e);
    if (e.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", qPrintable(r.out));
    return d.array();
}
// Runs the command line on a terminal (stdin, stdout and stderr), as a
// person types: `input` is typed in at once. What the terminal showed
// (the typed text echoed, line ends as CR LF) and the exit status.
Result runOnTerminal(const TestHome &home, const QStringList &args, const QByteArray &input)
{
    // execve takes C strings, so the program path, `--home` with the folder, and each argument are
    // kept as byte arrays.
    QList<QByteArray> argv{QFile::encodeName(CliPath()), "--home", QFile::encodeName(home.Dir())};
    for (const QString &a : args)
        argv << a.toUtf8();
    // The environment comes from SafeCliEnvironment, turned into the KEY=VALUE strings that execve
    // expects.
    QList<QByteArray> envp;
    const QProcessEnvironment env = SafeCliEnvironment();
    for (const QString &key : env.keys())
        envp << (key + u'=' + env.value(key)).toUtf8();
    // These pointers point into the byte arrays of argv and envp, so those lists must outlive the
    // execve call. Each pointer list ends with nullptr, as execve requires.
    QList<char *> argp, envpp;
    for (QByteArray &a : argv)
        argp << a.data();
    argp << nullptr;
    for (QByteArray &e : envp)
        envpp << e.data();
    envpp << nullptr;
    int master = -1;
    // The child gets a new pseudo-terminal as its standard input, output and error; `master` is
    // the parent's side of it.
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        // execve returns only on failure; `_exit(127)` then ends the child at once instead of
        // letting it go on running the test's code.
        execve(argp.at(0), argp.data(), envpp.data());
        _exit(127);
    }
    Result r;
    // If the fork fails, a default-made Result comes back.
    if (pid < 0)
        return r;
    // All the input is written before any reading. It waits in the terminal's input and is echoed,
    // so it appears in what the terminal showed. A short write gives up with a default Result.
    if (!input.isEmpty() && ::write(master, input.constData(), input.size()) != input.size())
        return r;
    QByteArray shown;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            break; // EIO once the program has closed the terminal
        shown.append(buffer, n);
    }
    ::close(master);
    // Reaps the child. An exit by signal becomes status -1.
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Standard error goes to the same terminal, so prompts, echo and messages all end up in `out`.
    r.out = QString::fromUtf8(shown);
    return r;
}

} // namespace

class TstCliStores : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void categoryCommands()
    {
        TestHome home;
        // The name has leading and trailing spaces, an apostrophe and non-Latin letters; it is
        // stored trimmed. Standard output is the new category's id.
        Result r = runCli(home, {"category", "add", "  O'Neil 宝贝 "});
        QCOMPARE(r.status, 0);
        const QString top = r.out.trimmed();
        // Builds three levels: top, kid beneath it, grandkid beneath kid.
        r = runCli(home, {"category", "add", "kid", "--parent", top});
        QCOMPARE(r.status, 0);
        const QString kid = r.out.trimmed();
        r = runCli(home, {"category", "add", "grandkid", "--parent", kid});
        QCOMPARE(r.status, 0);
        const QString grand = r.out.trimmed();
        // A fourth level is refused, with the depth-limit message on standard error.
        r = runCli(home, {"category", "add", "deeper", "--parent", grand});
        QVERIFY(r.status != 0);
        QVERIFY(r.err.contains(QStringLiteral("很抱歉，只能添加两层子分类！")));
        // A name of only spaces counts as empty and is refused.
        r = runCli(home, {"category", "add", "   "});
        QVERIFY(r.status != 0);
        QVERIFY(r.err.contains(QStringLiteral("分类名称不能为空...")));
        // Renaming an id that does not exist fails, and the message names that id.
        r = runCli(home, {"category", "rename", "999", "x"});
        QVERIFY(r.status != 0);
        QVERIFY(r.err.contains(QStringLiteral("999")));
        // The new name is trimmed as well, so it is stored as "it's".
        QCOMPARE(runCli(home, {"category", "rename", kid, " it's "}).status, 0);
        // The copy prints its new id. The listing below shows it at the top level (pID 0) and last
        // in tree order.
        r = runCli(home, {"category", "copy", kid});
        QCOMPARE(r.status, 0);
        const int copy = r.out.trimmed().toInt();

        r = runCli(home, {"categories", "--json"});
        QCOMPARE(r.status, 0);
        QJsonArray a = jsonOf(r);
        QCOMPARE(a.size(), 4); // tree order: top, kid, grandkid, copy
        QCOMPARE(a.at(0).toObject().value("cName").toString(), QStringLiteral("O'Neil 宝贝"));
        QCOMPARE(a.at(1).toObject().value("cName").toString(), QStringLiteral("it's"));
        // kid keeps top as its parent after the rename.
        QCOMPARE(a.at(1).toObject().value("pID").toInt(), top.toInt());
        QCOMPARE(a.at(3).toObject().value("cID").toInt(), copy);
        QCOMPARE(a.at(3).toObject().value("pID").toInt(), 0);
        // cImPath comes back as a string even though add never set it.
        QVERIFY(a.at(0).toObject().value("cImPath").isString());
        // Without --json the same categories come as a table that shows the name.
        r = runCli(home, {"categories"});
        QVERIFY(r.out.contains(QStringLiteral("O'Neil 宝贝")));

        // Deleting counts the items of the whole tree.
        {
            // Puts one BaseData item in each of top, kid and grandkid, and one BabyData row in
            // kid: 4 items in the tree. The block ends the handle's life before the command line
            // runs again.
            auto dm = home.OpenDb();
            for (const QString &c : {top, kid, grand})
                dm->Run("INSERT INTO BaseData(商品名称,\"cID\",选择) VALUES('x',?,0)", {c.toInt()});
            dm->Run("INSERT INTO BabyData(宝贝名称,\"cID\",选择) VALUES('unfinished',?,0)", {kid.toInt()});
        }
        r = runCli(home, {"category", "delete", top, "--yes"});
        QCOMPARE(r.status, 0);
        // The two categories beneath top are kid and grandkid. The 4 items are the 3 BaseData rows
        // plus the 1 BabyData row. Only the copy is left.
        QCOMPARE(r.out, QStringLiteral("deleted category %1 and 2 categories beneath it: 4 items removed\n").arg(top));
        a = jsonOf(runCli(home, {"categories", "--json"}));
        QCOMPARE(a.size(), 1);
    }

    // delete and clear take away what cannot be brought back: on a terminal
    // they ask first, --yes does not ask, a script without --yes is refused
    // with a hint, and --dry-run only says what would go.
    void deleteAndClearAskFirst()
    {
        TestHome home;
        int top = 0;
        {
            auto dm = home.OpenDb();
            for (const char *name : {"top", "kid"}) {
                // Trace: first pass, top is 0, so "top" is inserted with pID 0 and top becomes its
                // cID, 1. Second pass, "kid" gets pID 1 and top stays 1.
                dm->Run("INSERT INTO Category(\"cName\",\"cImPath\",\"pID\",\"tID\",\"isVisible\") VALUES(?,'',?,1,-1)",
                        {QString::fromLatin1(name), top});
                top = top == 0 ? dm->Scalar("SELECT max(\"cID\") FROM Category").toInt() : top;
            }
            // i = 0, 1, 2 gives cID 1, 2, 1: two items in category 1 and one in category 2.
            for (int i = 0; i < 3; ++i)
                dm->Run("INSERT INTO BaseData(商品名称,\"cID\",选择) VALUES('x',?,0)", {1 + i % 2});
        }
        const auto categories = [&] { return jsonOf(runCli(home, {"categories", "--json"})).size(); };

        // A script: refused, nothing changes.
        Result r = runCli(home, {"category", "delete", "1"});
        // Status 2 with no terminal and no --yes; the count check after it shows nothing was
        // removed.
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.startsWith(QStringLiteral("ferrowind-cli: category: category delete asks before it removes "
                                                 "anything, and there is no terminal to ask on; add --yes")),
                 qPrintable(r.err));
        QCOMPARE(categories(), 2);

        r = runCli(home, {"category", "delete", "1", "--dry-run"});
        QCOMPARE(r.status, 0);
        // Delete counts the whole tree: 2 items of top plus 1 of kid makes 3.
        QCOMPARE(r.out, QStringLiteral("would delete category 1 top and 1 category beneath it: 3 items\n"));
        r = runCli(home, {"category", "clear", "1", "--dry-run"});
        // Clear counts only the category's own items: 2.
        QCOMPARE(r.out, QStringLiteral("would clear category 1 top: 2 items\n"));
        QCOMPARE(categories(), 2);
        // --yes on any other command is an error.
        QVERIFY(runCli(home, {"category", "rename", "1", "x", "--yes"}).err.contains(
            QStringLiteral("--yes belongs to delete and clear")));

        // On a terminal: "no" (or just Enter) keeps everything, "y" deletes.
        r = runOnTerminal(home, {"category", "delete", "1"}, "\n");
        QCOMPARE(r.status, 1);
        QVERIFY2(r.out.contains(QStringLiteral("delete category 1 top and 1 category beneath it: 3 items? [y/N] ")),
                 qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("nothing was deleted")), qPrintable(r.out));
        QCOMPARE(categories(), 2);
        // "yes" is accepted as well as "y". Category 2 holds the single item from i = 1.
        r = runOnTerminal(home, {"category", "clear", "2"}, "yes\n");
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.contains(QStringLiteral("cleared category 2: 1 item removed")), qPrintable(r.out));
        // kid is now empty, so deleting top removes only its own 2 items; no category is left.
        r = runOnTerminal(home, {"category", "delete", "1"}, "y\n");
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.contains(QStringLiteral("deleted category 1 and 1 category beneath it: 2 items removed")),
                 qPrintable(r.out));
        QCOMPARE(categories(), 0);
    }

    // Tables show words: ✓ for a checked item, yes / no, the view's name;
    // JSON keeps the values (true / false for visibility).
    void tablesShowWords()
    {
        TestHome home;
        {
            auto dm = home.OpenDb();
            // "c" is visible (-1) with tID 3; "h" is hidden (0) with tID 1. The table shows tID 3
            // as paipai, tID 1 as generic, and visibility as yes or no.
            dm->Run("INSERT INTO Category(\"cName\",\"cImPath\",\"pID\",\"tID\",\"isVisible\") VALUES('c','',0,3,-1)");
            dm->Run("INSERT INTO Category(\"cName\",\"cImPath\",\"pID\",\"tID\",\"isVisible\") VALUES('h','',0,1,0)");
            // "a" is checked (-1), "b" unchecked (0).
            dm->Run("INSERT INTO BaseData(商品名称,商品价格,\"cID\",选择) VALUES('a',1.5,1,-1)");
            dm->Run("INSERT INTO BaseData(商品名称,商品价格,\"cID\",选择) VALUES('b',2,1,0)");
        }
        Result r = runCli(home, {"categories", "--all"});
        QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        // One header line plus the two categories; --all is what brings in the hidden "h".
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(1).simplified(), QStringLiteral("1 0 c paipai yes"));
        QCOMPARE(lines.at(2).simplified(), QStringLiteral("2 0 h generic no"));

        // Columns come in the order asked. A checked item shows ✓, an unchecked one shows nothing,
        // and price 2 prints as "2".
        r = runCli(home, {"items", "1", "--columns", "商品名称,选择,商品价格"});
        QCOMPARE(r.status, 0);
        lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines, (QStringList{QStringLiteral("商品名称  选择  商品价格"), QStringLiteral("a         ✓     1.5"),
                                     QStringLiteral("b               2")}));
        // "bid" is matched to the column bID, and JSON keeps the stored -1 for a checked item.
        const QJsonArray a = jsonOf(runCli(home, {"items", "1", "--columns", "bid,选择", "--json"}));
        QCOMPARE(a.size(), 2);
        QCOMPARE(a.at(0).toObject().keys(), (QStringList{"bID", "选择"}));
        QCOMPARE(a.at(0).toObject().value("选择").toInt(), -1);
        // An unknown column gives status 2 and suggests the nearest column name.
        r = runCli(home, {"items", "1", "--columns", "商品名,选择"});
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(QStringLiteral("unknown column \"商品名\" of the table BaseData; did you mean 商品名称?")),
                 qPrintable(r.err));
    }

    // Names reach the terminal with their control characters escaped; the
    // JSON keeps them, escaped the JSON way.
    void controlCharactersNeverReachTheTerminal()
    {
        TestHome home;
        // The name holds terminal escape sequences, a bell, a right-to-left override (U+202E) and
        // a carriage return.
        const QString evil = QStringLiteral("红\x1b[2J\x1b]0;owned\x07\u202Eabc\rX");
        CliResult r = RunCli({QStringLiteral("category"), QStringLiteral("add"), evil}, home.Dir());
        QCOMPARE(r.status, 0);
        r = RunCli({QStringLiteral("categories")}, home.Dir());
        QCOMPARE(r.status, 0);
        for (const QChar c : r.out)
            QVERIFY2(c == u'\n' || c.unicode() >= 0x20, qPrintable(QString::number(c.unicode())));
        QVERIFY(!r.out.contains(QChar(0x202E)));
        QVERIFY2(r.out.contains(QStringLiteral("红\\x1b[2J\\x1b]0;owned\\x07\\u202eabc\\rX")), qPrintable(r.out));
        r = RunCli({QStringLiteral("categories"), QStringLiteral("--json")}, home.Dir());
        // JSON keeps the raw characters in its own escape form.
        QVERIFY(r.out.contains(QStringLiteral("\\u001b[2J")));
        // A failure message naming such a file escapes it too.
        r = RunCli({QStringLiteral("import"), home.Path(QStringLiteral("a\x1b[31m.csv"))}, home.Dir());
        QVERIFY(r.status != 0);
        QVERIFY(!r.err.contains(QChar(0x1b)));
    }

    void hiddenCategoriesWithAll()
    {
        TestHome home;
        {
            auto dm = home.OpenDb();
            // Hidden (isVisible 0); the doubled quote in the SQL text stores the path as
            // /it's.csv.
            dm->Run("INSERT INTO Category(\"cName\",\"cImPath\",\"pID\",\"tID\",\"isVisible\") VALUES('h','/it''s.csv',0,1,0)");
        }
        // The default listing leaves hidden categories out.
        QCOMPARE(jsonOf(runCli(home, {"categories", "--json"})).size(), 0);
        const QJsonArray a = jsonOf(runCli(home, {"categories", "--all", "--json"}));
        QCOMPARE(a.size(), 1);
        QCOMPARE(a.at(0).toObject().value("isVisible"), QJsonValue(false));
        QCOMPARE(a.at(0).toObject().value("cImPath").toString(), QStringLiteral("/it's.csv"));
    }

    void itemCommands()
    {
        TestHome home;
        {
            auto dm = home.OpenDb();
            // One generic category (tID 1). "it's" is unchecked with price 12.5; "b" is checked
            // with a NULL price.
            dm->Run("INSERT INTO Category(\"cName\",\"cImPath\",\"pID\",\"tID\",\"isVisible\") VALUES('c','',0,1,-1)");
            dm->Run("INSERT INTO BaseData(商品名称,商品价格,新旧程度,\"cID\",选择) VALUES('it''s',12.5,'全新',1,0)");
            dm->Run("INSERT INTO BaseData(商品名称,商品价格,\"cID\",选择) VALUES('b',NULL,1,-1)");
        }
        QJsonArray a = jsonOf(runCli(home, {"items", "1", "--json"}));
        QCOMPARE(a.size(), 2);
        QCOMPARE(a.at(0).toObject().value("商品名称").toString(), QStringLiteral("it's"));
        QCOMPARE(a.at(0).toObject().value("商品价格").toDouble(), 12.5);
        // A NULL price comes out as JSON null, and bID as a JSON number.
        QVERIFY(a.at(1).toObject().value("商品价格").isNull());
        QVERIFY(a.at(0).toObject().value("bID").isDouble());

        // Browsing as Paipai copies the generic rows once.
        Result r = runCli(home, {"browse", "1", "paipai", "--json"});
        QCOMPARE(r.status, 0);
        a = jsonOf(r);
        QCOMPARE(a.size(), 2);
        QCOMPARE(a.at(0).toObject().value("新旧程度").toString(), QStringLiteral("1"));
        QCOMPARE(a.at(0).toObject().value("id").toInt(), -1);
        // A second browse still gives 2 rows, so the copy is not made again.
        QCOMPARE(jsonOf(runCli(home, {"browse", "1", "paipai", "--json"})).size(), 2);

        // After this, the paipai rows read checked then unchecked, the reverse of the copied
        // values.
        QCOMPARE(runCli(home, {"toggle", "1", "2"}).status, 0);
        a = jsonOf(runCli(home, {"items", "1", "--table", "paipai", "--json"}));
        QCOMPARE(a.at(0).toObject().value("选择").toInt(), -1);
        QCOMPARE(a.at(1).toObject().value("选择").toInt(), 0);
        QCOMPARE(runCli(home, {"uncheck-all", "1"}).status, 0);
        a = jsonOf(runCli(home, {"items", "1", "--json"}));
        QCOMPARE(a.at(0).toObject().value("选择").toInt(), 0);
        QCOMPARE(runCli(home, {"check", "2"}).status, 0);
        a = jsonOf(runCli(home, {"items", "1", "--json"}));
        QCOMPARE(a.at(1).toObject().value("选择").toInt(), -1);

        // Any unknown id makes the command fail and is named in the message; so does an unknown
        // category, and an unknown table name also fails.
        r = runCli(home, {"check", "2", "77"});
        QVERIFY(r.status != 0);
        QVERIFY(r.err.contains(QStringLiteral("77")));
        r = runCli(home, {"items", "42"});
        QVERIFY(r.status != 0);
        QVERIFY(r.err.contains(QStringLiteral("42")));
        QVERIFY(runCli(home, {"items", "1", "--table", "nosuch"}).status != 0);

        // Leaves one row in each of the paipai and generic tables.
        QCOMPARE(runCli(home, {"delete-items", "1"}).status, 0);
        QCOMPARE(jsonOf(runCli(home, {"items", "1", "--table", "paipai", "--json"})).size(), 1);
        QCOMPARE(jsonOf(runCli(home, {"items", "1", "--json"})).size(), 1);
        // Clear removes the one generic item left.
        r = runCli(home, {"category", "clear", "1", "--yes"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("cleared category 1: 1 item removed\n"));
        QCOMPARE(jsonOf(runCli(home, {"items", "1", "--json"})).size(), 0);
        // An empty category still prints the table header, with status 0.
        r = runCli(home, {"items", "1"});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains(QStringLiteral("商品名称")));
    }
};

QTEST_GUILESS_MAIN(TstCliStores)
#include "tst_cli_stores.moc"
