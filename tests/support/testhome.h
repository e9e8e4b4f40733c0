#pragma once
#include <QString>
#include <QStringList>
#include <QProcessEnvironment>
#include <QVariantMap>
#include <QTemporaryDir>

#include <memory>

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

// Inserts one row with the given column values (bound); returns its key.
qint64 InsertRow(TDm &dm, const QString &table, const QVariantMap &values);

// Makes statements fail on purpose: `trigger` is written in the embedded
// engine's form "CREATE TRIGGER n BEFORE EVENT [OF col] ON table [WHEN cond]
// BEGIN SELECT RAISE(ABORT,'message'); END"; on PostgreSQL the same trigger
// is made with a function that raises the message.
void AddFailingTrigger(TDm &dm, const QString &trigger);

// Reads a whole file; empty when it cannot be read.
QByteArray ReadAll(const QString &path);
bool WriteAll(const QString &path, const QByteArray &bytes);
