// Connection texts: the forms a seller or a team types or keeps in a data
// link file, which database each names, passwords kept out of what is saved,
// and the order in which the programs choose their database.
#include <QDir>
#include <QFile>
#include <QTest>

#include "common/apphome.h"
#include "database/dbconnection.h"
#include "testhome.h"

class TstDbConnection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a typed connection text with what it should parse to. The server column says
    // whether the engine must be PostgreSQL. Rows with server false are checked only on their
    // path. Server rows are checked on host, port, database, user, password and options, and a
    // port of 0 stands for a text that names none.
    void forms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("path");     // SQLite: relative to the application folder, or absolute
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("options");
        // A text without any key=value pair is expected to be read as the path of a SQLite file.
        QTest::newRow("bare relative path") << "shop.db" << false << "shop.db" << "" << 0 << "" << "" << "" << "";
        QTest::newRow("bare absolute path") << "/srv/shop.db" << false << "/srv/shop.db" << "" << 0 << "" << ""
                                            << "" << "";
        QTest::newRow("SQLite provider") << "Provider=SQLite;Data Source=team/shop.db" << false << "team/shop.db"
                                         << "" << 0 << "" << "" << "" << "";
        // Keys written in lower case must still be recognised. This provider must open as a file
        // (server false), and its extra Persist Security Info key must not get in the way.
        QTest::newRow("desktop database provider, any case")
            << "provider=Microsoft.Jet.OLEDB.4.0;data source=Data.mdb;Persist Security Info=False" << false
            << "Data.mdb" << "" << 0 << "" << "" << "" << "";
        // The port text becomes the integer 5433 and the Chinese database name is kept as typed.
        // The unknown key "SSL Mode" must come back in options as "ssl_mode=require", lower case
        // with the space turned into an underscore.
        QTest::newRow("PostgreSQL provider")
            << "Provider=PostgreSQL;Host=db.shop.lan;Port=5433;Database=店铺;User ID=seller;Password=pw;SSL Mode=require"
            << true << "" << "db.shop.lan" << 5433 << "店铺" << "seller" << "pw" << "ssl_mode=require";
        // Double quotes let a value hold a semicolon: the password must be a;b without its quotes.
        // With no Port key the port stays 0.
        QTest::newRow("PostgreSQL provider, quoted value with ;")
            << "Provider=PostgreSQL;Host=h;Database=d;User ID=u;Password=\"a;b\"" << true << "" << "h" << 0 << "d"
            << "u" << "a;b" << "";
        // In the address form, user and password come before @, the port follows the host, the
        // path is the database, and the query text is kept unchanged in options
        // ("sslmode=require", not rewritten).
        QTest::newRow("address") << "postgresql://seller:pw@db.shop.lan:5433/shop?sslmode=require" << true << ""
                                 << "db.shop.lan" << 5433 << "shop" << "seller" << "pw" << "sslmode=require";
        QTest::newRow("short address") << "postgres://seller@localhost/shop" << true << "" << "localhost" << 0
                                       << "shop" << "seller" << "" << "";
    }
    void forms()
    {
        QFETCH(QString, text);
        QFETCH(bool, server);
        QFETCH(QString, path);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, options);
        // Kept alive for the whole row, since the expected relative path below is built from
        // AppHome::Dir().
        TestHome home;
        DbConnectionInfo info;
        QString error;
        QVERIFY2(ParseConnectionText(text, &info, &error), qPrintable(error));
        // Any engine other than PostgreSQL counts as a file database here.
        QCOMPARE(info.engine == DbEngine::PostgreSQL, server);
        if (!server) {
            // An absolute path must be kept as given, and a relative one must be joined to
            // AppHome::Dir() by plain concatenation: "shop.db" must equal AppHome::Dir() +
            // "shop.db" exactly.
            QCOMPARE(info.path, QDir::isAbsolutePath(path) ? path : AppHome::Dir() + path);
            // The composed text names the same file.
            DbConnectionInfo again;
            QVERIFY(ParseConnectionText(ConnectionStringOf(info), &again, &error));
            QCOMPARE(again.path, info.path);
            // File rows end here, because host, port and the other server fields mean nothing for
            // them.
            return;
        }
        QCOMPARE(info.host, host);
        QCOMPARE(info.port, port);
        QCOMPARE(info.database, database);
        QCOMPARE(info.user, user);
        QCOMPARE(info.password, password);
        QCOMPARE(info.options, options);
        // Composed again: the same server; the password only when asked for,
        // and never in the text meant for saving.
        for (const bool withPassword : {false, true}) {
            DbConnectionInfo again;
            // withPassword false is the form meant for saving: the composed text must parse to the
            // same server with an empty password.
            const QString composed = ConnectionStringOf(info, withPassword);
            QVERIFY2(ParseConnectionText(composed, &again, &error), qPrintable(composed));
            QCOMPARE(again.host, host);
            QCOMPARE(again.port, port);
            QCOMPARE(again.database, database);
            QCOMPARE(again.user, user);
            QCOMPARE(again.options, options);
            QCOMPARE(again.password, withPassword ? password : QString());
        }
        DbConnectionInfo saved;
        // WithoutPassword works on the raw typed text, not on the parsed info. Its result must
        // still parse and keep host, user and database.
        QVERIFY(ParseConnectionText(WithoutPassword(text), &saved, &error));
        QVERIFY(saved.password.isEmpty());
        QCOMPARE(saved.host, host);
        QCOMPARE(saved.user, user);
        QCOMPARE(saved.database, database);
        // Guarded because every string contains the empty string. For the quoted row this checks
        // that "a;b" itself is gone, not only the Password key.
        if (!password.isEmpty())
            QVERIFY(!WithoutPassword(text).contains(password));
    }

    // Each message is a part the error text must contain. For the unknown provider and the missing
    // file, that part is the provider name or the path itself, so the error must quote it.
    void refusals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // A text of spaces only must count as empty.
        QTest::newRow("empty") << "  " << "连接字符串为空";
        QTest::newRow("port not a number") << "Provider=PostgreSQL;Host=h;Port=x;Database=d" << "端口号不正确";
        // 70000 is above 65535, the largest TCP port, so the address form must refuse it just as a
        // non-numeric port is refused.
        QTest::newRow("port too large") << "postgresql://u@h:70000/d" << "端口号不正确";
        QTest::newRow("unknown provider") << "Provider=SQLOLEDB;Data Source=server" << "SQLOLEDB";
        QTest::newRow("missing data link file") << "FILE NAME=/nonexistent/shop.udl" << "/nonexistent/shop.udl";
    }
    void refusals()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        DbConnectionInfo info;
        QString error;
        QVERIFY(!ParseConnectionText(text, &info, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    // A data link file: its last line that is not a comment or the section
    // head, in UTF-16 with a byte-order mark (as the desktop writes it) or
    // UTF-8; a file that points to another one is refused.
    void dataLinkFiles()
    {
        TestHome home;
        // The section head, a comment line starting with ';', the connection line and a trailing
        // blank line. The blank line must not be taken as the last line.
        const QString lines = QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                                             "Provider=PostgreSQL;Host=h;Database=店铺;User ID=u\r\n\r\n");
        QFile utf16(home.Path(QStringLiteral("team.udl")));
        QVERIFY(utf16.open(QIODevice::WriteOnly));
        // FF FE marks little-endian UTF-16. The code units written next are in host byte order,
        // which matches that mark on little-endian machines.
        utf16.write("\xFF\xFE");
        // Each UTF-16 code unit is two bytes, so the byte count is twice the QString size.
        utf16.write(reinterpret_cast<const char *>(lines.utf16()), lines.size() * 2);
        utf16.close();
        QVERIFY(WriteAll(home.Path(QStringLiteral("plain.udl")), lines.toUtf8()));
        // This file's only line names another data link file. It must be refused even though
        // team.udl itself is readable.
        QVERIFY(WriteAll(home.Path(QStringLiteral("loop.udl")), "FILE NAME=team.udl\n"));
        QVERIFY(WriteAll(home.Path(QStringLiteral("empty.udl")), "[oledb]\n; nothing\n"));
        // Both encodings must give the same engine and the Chinese database name unchanged.
        for (const QString &name : {QStringLiteral("team.udl"), QStringLiteral("plain.udl")}) {
            DbConnectionInfo info;
            QString error;
            // A relative path is in the application folder; quotes are taken off.
            QVERIFY2(ParseConnectionText(QStringLiteral("FILE NAME=\"%1\"").arg(name), &info, &error),
                     qPrintable(error));
            QCOMPARE(info.engine, DbEngine::PostgreSQL);
            QCOMPARE(info.database, QStringLiteral("店铺"));
        }
        DbConnectionInfo info;
        QString error;
        QVERIFY(!ParseConnectionText(QStringLiteral("FILE NAME=loop.udl"), &info, &error));
        QVERIFY2(error.contains(QStringLiteral("另一个数据链接文件")), qPrintable(error));
        // Called directly, the reader returns an empty text and fills error when no connection
        // line is left after the head and the comments.
        QVERIFY(ReadDataLinkFile(home.Path(QStringLiteral("empty.udl")), &error).isEmpty());
        QVERIFY2(error.contains(QStringLiteral("没有连接字符串")), qPrintable(error));
    }

    // --db, then FERROWIND_DB, then the application folder's file.
    void choiceOrder()
    {
        // Saved so the variable can be restored at the end. A null QByteArray means the variable
        // was unset, not set to an empty value.
        const QByteArray before = qgetenv("FERROWIND_DB");
        qunsetenv("FERROWIND_DB");
        // An empty Set clears the --db choice, so only the variable and the default remain.
        DbChoice::Set(QString());
        // With neither source, Chosen is empty and Why must name Data2.db as the file used.
        QVERIFY(DbChoice::Chosen().isEmpty());
        QVERIFY(DbChoice::Why().contains(QStringLiteral("Data2.db")));
        qputenv("FERROWIND_DB", "postgresql://u@h/env");
        QCOMPARE(DbChoice::Chosen(), QStringLiteral("postgresql://u@h/env"));
        QCOMPARE(DbChoice::Why(), QStringLiteral("named by FERROWIND_DB"));
        // A --db value overrides FERROWIND_DB while both are present.
        DbChoice::Set(QStringLiteral("given.db"));
        QCOMPARE(DbChoice::Chosen(), QStringLiteral("given.db"));
        QCOMPARE(DbChoice::Why(), QStringLiteral("given with --db"));
        // Clearing --db falls back to the variable again, so Set must not have touched it.
        DbChoice::Set(QString());
        QCOMPARE(DbChoice::Chosen(), QStringLiteral("postgresql://u@h/env"));
        if (before.isNull())
            qunsetenv("FERROWIND_DB");
        else
            qputenv("FERROWIND_DB", before);
    }
};

QTEST_GUILESS_MAIN(TstDbConnection)
#include "tst_dbconnection.moc"
