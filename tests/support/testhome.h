#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <QProcessEnvironment>
#include <QVariantMap>
#include <QTemporaryDir>

#include <memory>

class QProcess;
class TDm;

// The tests of the database, the import, the export and the command line run
// a second time against a PostgreSQL server: CTest then sets
// FW_TEST_POSTGRES_DIR to the folder where the test server (started by
// scripts/pgtest-server.sh) left its connection text. True in that run.
bool OnPostgres();
// The connection text of the test server's maintenance database; empty when
// no server runs for this test.
QString PostgresServerConnection();

// A fresh temporary application folder for one test; set as the process's
// application folder while it lives. On PostgreSQL it also makes a fresh
// database on the test server and names it in FERROWIND_DB (for this process
// and the programs it starts), dropped again at the end.
class TestHome {
public:
    TestHome();
    ~TestHome();
    QString Dir() const; // with trailing separator
    QString Path(const QString &relative) const;
    // A data module on a new database in this folder (start-up steps run).
    std::unique_ptr<TDm> OpenDb() const;

    // The connection text of this test's database ("" on the file).
    QString DbConnection() const { return dbConnection_; }

private:
    QTemporaryDir dir_;
    QString dbName_;
    QString dbConnection_;
    QByteArray previousDb_;
};

// The shared folder beside the repository that holds packages written by
// the real assistants (fixtures/real). A plain clone has none; the tests
// over those packages skip, naming the missing folder.
QString SharedDir();
// Source folder of the project.
QString SourceDir();
// Path of the built command-line program.
QString CliPath();
// Path of the built package generator, ferrowind-mkpackage.
QString MkPackagePath();

// Runs ferrowind-mkpackage with the given arguments (LAYOUT ROWS OUT.csv
// [OPTIONS]); false, with its message as a warning, when it fails.
bool MakePackage(const QStringList &args);

// What one run of the command-line program gave.
struct CliResult {
    int status = -1; // exit status; -1 when it crashed or did not finish
    QString out;
    QString err;
};
// Runs ferrowind-cli with `args` (after "--home HOME" when `home` is given),
// in `workDir` when given. The program never reaches the user's own data
// folder: its environment has no FERROWIND_HOME, and XDG_DATA_HOME points
// into a temporary folder of the test (SafeDataHome()). It speaks English
// (LANG=C.UTF-8, no LC_ALL or LC_MESSAGES).
CliResult RunCli(const QStringList &args, const QString &home = QString(),
                 const QString &workDir = QString());
// The same with a given environment for the program (`program`: another
// copy of the program, when not empty).
CliResult RunCliWith(const QStringList &args, const QProcessEnvironment &env,
                     const QString &workDir = QString(), const QString &program = QString());
// The environment RunCli gives the program.
QProcessEnvironment SafeCliEnvironment();
// The temporary data folder that stands for the user's (XDG_DATA_HOME).
QString SafeDataHome();

// A ferrowind-cli run that stops at a named point of its work (see
// HoldPoint: FERROWIND_HOLD) until the test lets it go on, so that another
// program can act at exactly that moment. `leaseSeconds` (when > 0) sets
// the run's lease in the database (FERROWIND_RUN_LEASE): a killed run then
// counts as interrupted that soon.
class HeldCli {
public:
    HeldCli(const QStringList &args, const QString &home, const QString &point, double leaseSeconds = 0);
    ~HeldCli();
    // Waits until the run reached the point; false when it ended first (its
    // stderr then tells why) or did not get there in time.
    bool WaitHeld(int ms = 240000);
    // What the run wrote on stderr so far.
    QString Err();
    // Lets the run go on and waits for its end.
    CliResult Finish(int ms = 240000);
    // Ends the run at once, as a crash would (SIGKILL).
    void Kill();
    bool Running() const;
    // Waits (up to `ms`) until the run wrote `text` on stderr.
    bool WaitForErr(const QString &text, int ms = 240000);

private:
    std::unique_ptr<QProcess> process_;
    QString point_;
    QByteArray err_;
};

// The global options of a second desk on the same database as `home`: its
// own application folder `otherHome` (a plain folder, not a second
// TestHome, which would make a database of its own on the test server),
// and on the file --db naming the first desk's database file.
QStringList OtherDesk(const TestHome &home, const QString &otherHome);

// Inserts one row with the given column values (bound); returns its key.
qint64 InsertRow(TDm &dm, const QString &table, const QVariantMap &values);

// Makes statements fail on purpose: `trigger` is written in the embedded
// engine's form "CREATE TRIGGER n BEFORE EVENT [OF col] ON table [WHEN cond]
// BEGIN SELECT RAISE(ABORT,'message'); END"; on PostgreSQL the same trigger
// is made with a function that raises the message.
void AddFailingTrigger(TDm &dm, const QString &trigger);

// Every file under `dir` (in sub-folders too) by its path relative to
// `dir`, with its bytes.
QMap<QString, QByteArray> FilesUnder(const QString &dir);

// Reads a whole file; empty when it cannot be read.
QByteArray ReadAll(const QString &path);
bool WriteAll(const QString &path, const QByteArray &bytes);
// The disk space a file takes (its blocks), which its removal frees; -1
// when it cannot be looked at.
qint64 BlockBytes(const QString &path);
