/*
 * Wraps one named Qt SQL connection and one shared statement object. Run, Select, Scalar and
 * Column all pass through prepare, which finishes whatever that statement held, so a Cursor from
 * Select is only good until the next call. Transactions nest through a depth counter: only the
 * outermost one calls begin and commits or rolls back, and a nested one dropped without Commit
 * makes the whole one fail. Every failure becomes a DbError carrying the text DbErrorText picks.
 * Close clears the transaction state and the cached run-schema state.
 */
#include "database/tdm.h"

#include <QAtomicInt>
#include <QSqlError>

#include "common/apphome.h"
#include "common/messages.h"

namespace {
// Shared by every TDm in the process, so the names "ferrowind-0", "ferrowind-1", ... never collide
// in Qt's connection registry.
QAtomicInt g_connCounter;

} // namespace

namespace {

// A server's message "ERROR:  text\nDETAIL: ...\n(code)" as the seller reads
// it: the first line without its severity word.
QString primaryMessage(const QString &text)
{
    // Example: "ERROR:  duplicate key\nDETAIL: ..." gives "duplicate key". With no line break,
    // indexOf gives -1 and left(-1) keeps the whole rest.
    for (const QLatin1String severity : {QLatin1String("ERROR:  "), QLatin1String("FATAL:  ")}) {
        if (text.startsWith(severity)) {
            const QString rest = text.mid(severity.size());
            return rest.left(rest.indexOf(u'\n')).trimmed();
        }
    }
    return text;
}

} // namespace

QString DbErrorText(const QSqlError &e)
{
    // Fallbacks in order: the engine's first line, Qt's combined text, the driver's text, then a
    // fixed message.
    QString t = primaryMessage(e.databaseText());
    if (t.isEmpty())
        t = e.text();
    if (t.isEmpty())
        t = e.driverText();
    if (t.isEmpty())
        t = DbFailedWithoutReasonText();
    return t;
}

TDm::TDm()
    : connName_(QStringLiteral("ferrowind-%1").arg(g_connCounter.fetchAndAddRelaxed(1)))
{
    adc_ = QSqlDatabase::addDatabase(dialect_.DriverName(), connName_);
    exec_ = std::make_unique<QSqlQuery>(adc_);
}

TDm::~TDm()
{
    // The statement and the handle are dropped before removeDatabase, so no handle still refers to
    // the named connection when it is removed.
    Close();
    exec_.reset();
    adc_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connName_);
}

void TDm::UseEngine(DbEngine engine)
{
    Close();
    readOnly_ = false;
    // The same engine keeps its registered driver; the connection is only closed.
    if (engine == dialect_.Engine())
        return;
    exec_.reset();
    adc_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connName_);
    dialect_ = SqlDialect(engine);
    adc_ = QSqlDatabase::addDatabase(dialect_.DriverName(), connName_);
    exec_ = std::make_unique<QSqlQuery>(adc_);
}

void TDm::Close()
{
    if (exec_)
        exec_->finish();
    if (adc_.isOpen()) {
        // An open transaction is undone before closing. Depth and failure flag are reset even when
        // the connection was never open.
        if (txDepth_ > 0)
            adc_.rollback();
        adc_.close();
    }
    txDepth_ = 0;
    txFailed_ = false;
    runSchema_ = -1;
}

QString TDm::DatabasePath() { return AppHome::Dir() + QStringLiteral("Data2.db"); }

QString TDm::ConnectionStringFor(const QString &path)
{
    return QStringLiteral("Provider=SQLite;Data Source=") + path;
}

void TDm::prepare(const QString &sql, const QVariantList &values)
{
    QSqlQuery &q = *exec_;
    // Releases the previous result, so any Cursor still open on exec_ ends here.
    q.finish();
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(DbErrorText(q.lastError()));
    // Values bind by position: the i-th value fills the i-th `?`.
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
}

qint64 TDm::Run(const QString &sql, const QVariantList &values)
{
    prepare(sql, values);
    if (!exec_->exec()) {
        const QString err = DbErrorText(exec_->lastError());
        exec_->finish();
        throw DbError(err);
    }
    // Read before finish releases the result.
    const qint64 changed = exec_->numRowsAffected();
    exec_->finish();
    return changed;
}

bool TDm::Exec(const QString &sql, const QVariantList &values, QString *error)
{
    try {
        Run(sql, values);
        return true;
    } catch (const DbError &e) {
        if (error)
            *error = e.message();
        return false;
    }
}

TDm::Cursor::~Cursor()
{
    if (q_)
        q_->finish();
}

bool TDm::Cursor::Next()
{
    if (q_->next())
        return true;
    // next() is false both at the end and on failure; only the error type tells them apart.
    if (q_->lastError().type() != QSqlError::NoError)
        throw DbError(DbErrorText(q_->lastError()));
    return false;
}

QVariant TDm::Cursor::Value(int column) const { return q_->value(column); }

TDm::Cursor TDm::Select(const QString &sql, const QVariantList &values)
{
    prepare(sql, values);
    if (!exec_->exec()) {
        const QString err = DbErrorText(exec_->lastError());
        exec_->finish();
        throw DbError(err);
    }
    return Cursor(*exec_);
}

QVariant TDm::Scalar(const QString &sql, const QVariantList &values)
{
    Cursor rows = Select(sql, values);
    return rows.Next() ? rows.Value(0) : QVariant();
}

QVariantList TDm::Column(const QString &sql, const QVariantList &values)
{
    Cursor rows = Select(sql, values);
    QVariantList out;
    while (rows.Next())
        out << rows.Value(0);
    return out;
}

qint64 TDm::LastInsertId()
{
    const QVariant v = exec_->lastInsertId();
    if (v.isValid())
        return v.toLongLong();
    // The fallback runs a new statement, so the driver's id is asked for first, while exec_ still
    // holds the INSERT.
    return Scalar(dialect_.LastKeySql()).toLongLong();
}

void TDm::begin()
{
    exec_->finish();
    // A database that cannot be written has no write lock to take.
    const bool takeWriteLock = txScope_ == Transaction::Scope::Shared
        || (txScope_ == Transaction::Scope::NewRowsOnly && !dialect_.IsPostgres());
    const QStringList statements = dialect_.BeginStatements(takeWriteLock && !readOnly_);
    for (qsizetype i = 0; i < statements.size(); ++i) {
        if (!exec_->exec(statements.at(i))) {
            const QString err = DbErrorText(exec_->lastError());
            exec_->finish();
            // Earlier statements of the list already ran, so the connection is rolled back before
            // throwing.
            if (i > 0)
                adc_.rollback();
            throw DbError(err);
        }
        exec_->finish();
    }
}

TDm::Transaction::Transaction(TDm &dm, Scope scope) : dm_(dm)
{
    // Only depth 0 begins; a nested scope is ignored. If begin throws, the depth stays 0 and
    // outer_ stays false.
    if (dm_.txDepth_ == 0) {
        dm_.txScope_ = scope;
        dm_.begin();
        dm_.txFailed_ = false;
        outer_ = true;
    }
    ++dm_.txDepth_;
}

void TDm::Transaction::Commit()
{
    if (done_)
        return;
    done_ = true;
    // An inner Commit only lowers the depth; the outermost one decides.
    --dm_.txDepth_;
    if (!outer_)
        return;
    dm_.exec_->finish();
    // Set by an inner Transaction destroyed without Commit: nothing is kept, and the caller learns
    // it by the throw.
    if (dm_.txFailed_) {
        dm_.adc_.rollback();
        throw DbError(QStringLiteral("transaction rolled back"));
    }
    if (!dm_.adc_.commit()) {
        const QString err = DbErrorText(dm_.adc_.lastError());
        dm_.adc_.rollback();
        throw DbError(err);
    }
}

TDm::Transaction::~Transaction()
{
    if (done_)
        return;
    --dm_.txDepth_;
    if (!outer_) {
        dm_.txFailed_ = true; // an inner part failed: the whole operation must not commit
        return;
    }
    dm_.exec_->finish();
    dm_.adc_.rollback();
    dm_.txFailed_ = false;
}

void TDm::CommitBatch(const std::function<void()> &between)
{
    // Outside a transaction nothing happens. The depth stays as it is, so Transactions still open
    // stay valid across the new begin, which reuses txScope_.
    if (txDepth_ == 0)
        return;
    exec_->finish();
    if (!adc_.commit()) {
        const QString err = DbErrorText(adc_.lastError());
        throw DbError(err);
    }
    if (between)
        between();
    begin();
}
