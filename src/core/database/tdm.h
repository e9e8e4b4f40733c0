#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <stdexcept>

#include "database/sqldialect.h"

class QSqlError;

// The one text a database error is shown with: the engine's own text, else
// the driver's, never empty.
QString DbErrorText(const QSqlError &error);

// A database statement failed. Carries the engine's error text.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// The data module: owns the one connection `Adc` and the shared statement
// object `AdqExec` through which every database operation is issued, one
// statement at a time. Values always travel as bound parameters.
class TDm {
public:
    // Each TDm has its own named connection so tests can hold several.
    TDm();
    ~TDm();
    TDm(const TDm &) = delete;
    TDm &operator=(const TDm &) = delete;

    QSqlDatabase &Adc() { return adc_; }
    QSqlQuery &AdqExec() { return *exec_; }
    const SqlDialect &Dialect() const { return dialect_; }
    // Closes the connection and, when the engine differs, sets the
    // connection up anew with that engine's driver. Every statement made on
    // the old connection must be gone.
    void UseEngine(DbEngine engine);

    // The database file in the application folder.
    static QString DatabasePath();
    // The connection string that opens the file at `path`.
    static QString ConnectionStringFor(const QString &path);

    // The connection text the connection was opened with (what another
    // connection to the same database needs).
    QString ConnectionText() const { return connectionText_; }
    void SetConnectionText(const QString &text) { connectionText_ = text; }

    // Whether the database holds the table of runs and the owner column of
    // the categories (a database of an earlier version opened for reading
    // only has neither): -1 not known yet.
    int RunSchemaState() const { return runSchema_; }
    void SetRunSchemaState(int state) { runSchema_ = state; }

    bool IsOpen() const { return adc_.isOpen(); }
    void Close();
    // The database file is opened for reading only (it or its folder cannot
    // be written): reading works, every change fails with the engine's text.
    bool IsReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // Runs one statement through AdqExec with bound values: the number of
    // rows it changed. Throwing form for operations whose errors propagate
    // to the caller.
    qint64 Run(const QString &sql, const QVariantList &values = {});
    // The same, reporting false and the engine's text instead of throwing.
    bool Exec(const QString &sql, const QVariantList &values, QString *error);

    // The rows of a SELECT run through AdqExec, forward only. The statement
    // is finished when the cursor goes out of scope, on every way out.
    class Cursor {
    public:
        explicit Cursor(QSqlQuery &q) : q_(&q) {}
        Cursor(Cursor &&other) noexcept : q_(other.q_) { other.q_ = nullptr; }
        Cursor &operator=(Cursor &&) = delete;
        Cursor(const Cursor &) = delete;
        Cursor &operator=(const Cursor &) = delete;
        ~Cursor();
        // Steps to the next row; false at the end. A failure while stepping
        // throws DbError: it must not pass for the end of the rows.
        bool Next();
        QVariant Value(int column) const;
        QSqlQuery &Query() { return *q_; }

    private:
        QSqlQuery *q_;
    };

    // Prepares and runs a SELECT through AdqExec. Throws DbError.
    [[nodiscard]] Cursor Select(const QString &sql, const QVariantList &values = {});

    // First column of the first row, or a null QVariant when there is none.
    QVariant Scalar(const QString &sql, const QVariantList &values = {});
    // First column of every row.
    QVariantList Column(const QString &sql, const QVariantList &values = {});

    // Key given to the last row inserted through AdqExec.
    qint64 LastInsertId();

    // All-or-nothing: the outermost Transaction begins and, unless Commit()
    // was called, rolls back when it goes out of scope. Nested ones join it.
    // It takes the database's write lock at once (waiting for another
    // program's writer to finish), so that a transaction that reads before
    // it writes never finds its snapshot outdated by another writer.
    class Transaction {
    public:
        // What the work writes, and so which lock it takes at its start.
        enum class Scope {
            // Anything: the database's write lock (one writer at a time).
            Shared,
            // Only the connection's temporary tables: no lock; other
            // programs' writers go on meanwhile.
            OwnTablesOnly,
            // Only new rows, under keys the database hands out, that nothing
            // else reads before the work commits (the rows of an import):
            // on a server other writers go on meanwhile; a file still has one
            // writer at a time.
            NewRowsOnly,
        };
        explicit Transaction(TDm &dm, Scope scope = Scope::Shared);
        ~Transaction();
        void Commit();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;

    private:
        TDm &dm_;
        bool done_ = false;
        bool outer_ = false;
    };

    // Gives an open transaction's work to the file and starts a new one: for
    // long bulk runs that commit in batches. `between` runs after the commit,
    // before the new transaction begins (no lock is held then).
    void CommitBatch(const std::function<void()> &between = {});
    bool InTransaction() const { return txDepth_ > 0; }

private:
    friend class Transaction;
    void prepare(const QString &sql, const QVariantList &values);

    QString connName_;
    QSqlDatabase adc_;
    std::unique_ptr<QSqlQuery> exec_;
    SqlDialect dialect_;
    int txDepth_ = 0;
    bool txFailed_ = false;
    bool readOnly_ = false;
    int runSchema_ = -1;
    QString connectionText_;
    Transaction::Scope txScope_ = Transaction::Scope::Shared;
    // Starts the outermost transaction (again after a batch's commit).
    void begin();
};

// Runs `work` (statements on `dm`) in one transaction: true when it
// committed; false with the engine's text when a statement failed, in which
// case nothing of it stays.
template <class F>
bool RunAtomically(TDm &dm, QString *message, F &&work)
{
    if (message)
        message->clear();
    try {
        TDm::Transaction tx(dm);
        work();
        tx.Commit();
        return true;
    } catch (const DbError &e) {
        if (message)
            *message = e.message();
        return false;
    }
}
