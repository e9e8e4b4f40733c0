// Which lines of the Qt database drivers are kept off the terminal: the
// drivers' own, never the program's.
#include <QTest>

#include "common/drivermessages.h"

// Table-driven check of IsDriverMessage: each row pairs a logging category and a message text with
// whether the filter should drop the line.
class TstDriverMessages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void driverLines_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("commit after a lost server") << "default" << "QPSQLDriver::commitTransaction: Database not open" << true;
        QTest::newRow("statement freed late") << "default" << "Unable to free statement: connection pointer is NULL" << true;
        QTest::newRow("query on a closed connection") << "default" << "QSqlQuery::exec: database not open" << true;
        QTest::newRow("connection still in use") << "default"
                                                 << "QSqlDatabasePrivate::removeDatabase: connection 'x' is still in use" << true;
        // In the qt.sql.qsqlquery category any text is dropped, so the category alone decides
        // there.
        QTest::newRow("the sql logging category") << "qt.sql.qsqlquery" << "anything" << true;
        // Driver text that only appears after the program's own words is kept; in the default
        // category only text that starts with it is dropped.
        QTest::newRow("the program's own message") << "default" << "导入失败，原因：QPSQLDriver::commitTransaction" << false;
        QTest::newRow("another category") << "qt.qpa.xcb" << "QPSQLDriver in the middle is not at the start" << false;
    }
    void driverLines()
    {
        QFETCH(QString, category);
        QFETCH(QString, message);
        QFETCH(bool, dropped);
        // IsDriverMessage takes a C string, so the UTF-8 bytes are held in c until the comparison
        // is done.
        const QByteArray c = category.toUtf8();
        QCOMPARE(IsDriverMessage(c.constData(), message), dropped);
    }
};

QTEST_GUILESS_MAIN(TstDriverMessages)
#include "tst_drivermessages.moc"
