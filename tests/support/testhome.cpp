/*
 * Test support that gives each TestHome a temporary application home and, when
 * FW_TEST_POSTGRES_DIR names a server state folder, a fresh PostgreSQL database published through
 * FERROWIND_DB. The TestHome destructor clears the home, restores the variable and drops the
 * database. The command-line helpers run the program in an environment kept away from the user's
 * data and locale. HeldCli starts a run that stops at a named point and continues once a line
 * arrives on its standard input. The remaining helpers read and write files, insert rows,
 * translate failing triggers for PostgreSQL and measure disk blocks.
 */
#include "testhome.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "common/apphome.h"
#include "database/doaccess_schema.h"
#include "database/tdm.h"

namespace {

// The folder the server start-up wrote its state into; empty when the tests do not use the
// PostgreSQL server.
QString serverStateDir() { return qEnvironmentVariable("FW_TEST_POSTGRES_DIR"); }

// Runs statements on the test server's maintenance database.
bool onServer(const QStringList &statements, QString *error)
{
    // The TDm lives only inside the inner block, so its connection is closed before the result is
    // returned.
    bool ok = true;
    {
        TDm dm;
        if (!DoAccess::OpenConnection(PostgresServerConnection(), dm, error))
            return false;
        // Stops at the first failing statement, leaving that statement's message in error.
        for (const QString &sql : statements)
            if (!dm.Exec(sql, {}, error)) {
                ok = false;
                break;
            }
    }
    return ok;
}

} // namespace

bool OnPostgres() { return !serverStateDir().isEmpty(); }

QString PostgresServerConnection()
{
    if (!OnPostgres())
        return {};
    // A missing conninfo file reads as empty, which the constructor treats as a server that did
    // not start.
    return QString::fromUtf8(ReadAll(serverStateDir() + QStringLiteral("/conninfo"))).trimmed();
}

TestHome::TestHome()
{
    // The home folder is set for every test, with or without PostgreSQL.
    AppHome::Set(dir_.path());
    if (!OnPostgres())
        return;
    const QString server = PostgresServerConnection();
    // The server folder exists but holds no connection; the file "skipped" gives the reason.
    if (server.isEmpty()) {
        const QString reason =
            QString::fromUtf8(ReadAll(serverStateDir() + QStringLiteral("/skipped"))).trimmed();
        // With FW_REQUIRE_POSTGRES=1, the skip becomes a fatal error.
        if (qEnvironmentVariableIntValue("FW_REQUIRE_POSTGRES") == 1)
            qFatal("the PostgreSQL test server is required but did not start: %s", qPrintable(reason));
        // The whole program is reported as skipped (CTest: exit status 77).
        std::fprintf(stderr, "SKIP: no PostgreSQL test server: %s\n",
                     qPrintable(reason.isEmpty() ? QStringLiteral("it did not start") : reason));
        std::fflush(stderr);
        // _Exit leaves at once and runs no destructors, so no further test slot runs.
        std::_Exit(77);
    }
    // The static atomic counter numbers each TestHome in the process; for example, the second one
    // in process 4242 uses fwt_4242_1.
    static QAtomicInt counter;
    dbName_ = QStringLiteral("fwt_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
    QString error;
    // The drop comes first so that a database left over under the same name does not make the
    // create fail.
    if (!onServer({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(dbName_),
                   QStringLiteral("CREATE DATABASE %1").arg(dbName_)},
                  &error))
        qFatal("cannot make the test database %s: %s", qPrintable(dbName_), qPrintable(error));
    dbConnection_ = server;
    // The new name takes effect only when the connection text names the maintenance database
    // exactly as "Database=postgres".
    dbConnection_.replace(QStringLiteral("Database=postgres"), QStringLiteral("Database=") + dbName_);
    // The previous value is remembered so the destructor can put it back.
    previousDb_ = qgetenv("FERROWIND_DB");
    qputenv("FERROWIND_DB", dbConnection_.toUtf8());
}

TestHome::~TestHome()
{
    // The application home is cleared, not set back to any earlier value.
    AppHome::Set(QString());
    // Without a database, there is no variable or database to undo.
    if (dbName_.isEmpty())
        return;
    // An empty previous value, whether unset or set to nothing, ends up unset.
    if (previousDb_.isEmpty())
        qunsetenv("FERROWIND_DB");
    else
        qputenv("FERROWIND_DB", previousDb_);
    QString error;
    // A failed drop only warns, since a destructor has no way to report failure.
    if (!onServer({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(dbName_)}, &error))
        qWarning("cannot drop the test database %s: %s", qPrintable(dbName_), qPrintable(error));
}

// The path is absolute and ends in a slash, so Path can simply append a relative name.
QString TestHome::Dir() const { return QFileInfo(dir_.path()).absoluteFilePath() + u'/'; }

QString TestHome::Path(const QString &relative) const { return Dir() + relative; }

// A failure aborts the whole test program, so callers always get an open TDm.
std::unique_ptr<TDm> TestHome::OpenDb() const
{
    auto dm = std::make_unique<TDm>();
    QString message;
    if (!DoAccess::StartDatabase(*dm, &message))
        qFatal("cannot open test database: %s", qPrintable(message));
    return dm;
}

QString SharedDir() { return QDir::cleanPath(QStringLiteral(FW_SHARED_DIR)); }
QString SourceDir() { return QStringLiteral(FW_SOURCE_DIR); }
QString CliPath() { return QStringLiteral(FW_CLI_PATH); }
QString MkPackagePath() { return QStringLiteral(FW_MKPACKAGE_PATH); }

// Waits up to five minutes. A time-out, a crash or a non-zero exit prints the tool's standard
// error and returns false.
bool MakePackage(const QStringList &args)
{
    QProcess p;
    p.start(MkPackagePath(), args);
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("ferrowind-mkpackage %s failed: %s", qPrintable(args.join(u' ')),
                 p.readAllStandardError().constData());
        return false;
    }
    return true;
}

// One temporary folder is made on the first call and shared by every later call until the program
// ends, so the programs never write into the user's XDG data folder.
QString SafeDataHome()
{
    static QTemporaryDir dir;
    return dir.path();
}

QProcessEnvironment SafeCliEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FERROWIND_HOME"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), SafeDataHome());
    // The programs speak English unless a test asks for another language.
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    return env;
}

// A crash gives the status -1, and the output is read in every case.
CliResult RunCliWith(const QStringList &args, const QProcessEnvironment &env, const QString &workDir,
                     const QString &program)
{
    QProcess p;
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.setProcessEnvironment(env);
    p.start(program.isEmpty() ? CliPath() : program, args);
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// --home goes before the other arguments, so it is read ahead of the command.
CliResult RunCli(const QStringList &args, const QString &home, const QString &workDir)
{
    const QStringList all = home.isEmpty() ? args : QStringList{QStringLiteral("--home"), home} + args;
    return RunCliWith(all, SafeCliEnvironment(), workDir);
}

// A QVariantMap iterates its keys in sorted order, so the columns and bound values line up. For
// example, {"name": "x", "id": 3} gives INSERT INTO t("id","name") VALUES(?,?) bound with 3 and
// "x". The table name is inserted without quotes.
qint64 InsertRow(TDm &dm, const QString &table, const QVariantMap &values)
{
    QStringList cols, marks;
    QVariantList binds;
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << u'"' + it.key() + u'"';
        marks << QStringLiteral("?");
        binds << it.value();
    }
    dm.Run(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(table, cols.join(u','), marks.join(u',')),
           binds);
    return dm.LastInsertId();
}

// The trigger is written in the SQLite form. It runs unchanged there, and on PostgreSQL it becomes
// a plpgsql function that raises the same message plus a row trigger that calls that function.
void AddFailingTrigger(TDm &dm, const QString &trigger)
{
    if (!dm.Dialect().IsPostgres()) {
        dm.Run(trigger);
        return;
    }
    // The captures are the name, the timing and event with an optional column, the table, an
    // optional WHEN condition, and the message.
    static const QRegularExpression form(QStringLiteral(
        "^CREATE TRIGGER (\\w+) (BEFORE \\w+(?: OF \\S+)?) ON (\\w+)(?: WHEN (.*?))? BEGIN SELECT "
        "RAISE\\(ABORT, ?'([^']*)'\\); END$"));
    // simplified() collapses line breaks and runs of spaces, so a trigger spread over several
    // lines still matches.
    const QRegularExpressionMatch m = form.match(trigger.simplified());
    if (!m.hasMatch())
        qFatal("AddFailingTrigger: unexpected form: %s", qPrintable(trigger));
    const QString name = m.captured(1);
    dm.Run(QStringLiteral("CREATE OR REPLACE FUNCTION fw_fail_%1() RETURNS trigger LANGUAGE plpgsql AS "
                          "$f$ BEGIN RAISE EXCEPTION '%2'; END $f$")
               .arg(name, m.captured(5)));
    // For example, "CREATE TRIGGER t1 BEFORE INSERT ON item BEGIN SELECT RAISE(ABORT,'no'); END"
    // gives the function fw_fail_t1 raising 'no', then "CREATE TRIGGER t1 BEFORE INSERT ON item
    // FOR EACH ROW EXECUTE FUNCTION fw_fail_t1()".
    const QString when = m.captured(4).isEmpty() ? QString() : QStringLiteral(" WHEN (%1)").arg(m.captured(4));
    dm.Run(QStringLiteral("CREATE TRIGGER %1 %2 ON %3 FOR EACH ROW%4 EXECUTE FUNCTION fw_fail_%1()")
               .arg(name, m.captured(2), m.captured(3), when));
}

// Keys are paths relative to dir and include hidden files. QMap keeps them sorted, so two trees
// can be compared map to map.
QMap<QString, QByteArray> FilesUnder(const QString &dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(dir).relativeFilePath(path), ReadAll(path));
    }
    return files;
}

// A file that cannot be opened reads as empty, the same as an empty file.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool WriteAll(const QString &path, const QByteArray &bytes)
{
    // Missing parent folders are created before the file is opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

// stat counts st_blocks in 512-byte units, so this is the space the file takes on disk, which can
// be less than its size for a sparse file. It returns -1 when stat fails.
qint64 BlockBytes(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return qint64(st.st_blocks) * 512;
}

// FERROWIND_HOLD names the point to stop at; the lease variable is set only for a positive length.
HeldCli::HeldCli(const QStringList &args, const QString &home, const QString &point, double leaseSeconds)
    : process_(std::make_unique<QProcess>()), point_(point)
{
    QProcessEnvironment env = SafeCliEnvironment();
    env.insert(QStringLiteral("FERROWIND_HOLD"), point);
    if (leaseSeconds > 0)
        env.insert(QStringLiteral("FERROWIND_RUN_LEASE"), QString::number(leaseSeconds));
    process_->setProcessEnvironment(env);
    const QStringList all = home.isEmpty() ? args : QStringList{QStringLiteral("--home"), home} + args;
    process_->start(CliPath(), all);
}

// A run still going is killed, so no held program outlives its test.
HeldCli::~HeldCli()
{
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(30000);
    }
}

// Standard error builds up in err_ across calls, read in pauses of up to 100 ms. When the process
// has ended or the time is up, one last read decides the result.
bool HeldCli::WaitForErr(const QString &text, int ms)
{
    QElapsedTimer clock;
    clock.start();
    const QByteArray wanted = text.toUtf8();
    while (!err_.contains(wanted)) {
        if (process_->state() == QProcess::NotRunning || clock.elapsed() > ms) {
            err_ += process_->readAllStandardError();
            return err_.contains(wanted);
        }
        process_->waitForReadyRead(100);
        err_ += process_->readAllStandardError();
    }
    return true;
}

// The held program announces "ferrowind-hold: " followed by the point name on standard error.
bool HeldCli::WaitHeld(int ms) { return WaitForErr(QStringLiteral("ferrowind-hold: ") + point_, ms); }

QString HeldCli::Err()
{
    err_ += process_->readAllStandardError();
    return QString::fromUtf8(err_);
}

// The newline written to standard input lets the held run continue, and closing the channel sends
// end of input. A run still going after ms milliseconds gives the status -1.
CliResult HeldCli::Finish(int ms)
{
    if (process_->state() != QProcess::NotRunning) {
        process_->write("\n");
        process_->closeWriteChannel();
        process_->waitForFinished(ms);
    }
    err_ += process_->readAllStandardError();
    return {process_->exitStatus() == QProcess::NormalExit && process_->state() == QProcess::NotRunning
                ? process_->exitCode()
                : -1,
            QString::fromUtf8(process_->readAllStandardOutput()), QString::fromUtf8(err_)};
}

void HeldCli::Kill()
{
    process_->kill();
    process_->waitForFinished(30000);
}

bool HeldCli::Running() const { return process_->state() != QProcess::NotRunning; }

// The arguments point a second desk at otherHome. Without a PostgreSQL connection it also gets its
// own database file, Data2.db, in the first home; with one, both desks use the database named in
// FERROWIND_DB.
QStringList OtherDesk(const TestHome &home, const QString &otherHome)
{
    QStringList args{QStringLiteral("--home"), otherHome};
    if (home.DbConnection().isEmpty())
        args << QStringLiteral("--db") << home.Path(QStringLiteral("Data2.db"));
    return args;
}
