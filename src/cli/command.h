#pragma once
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>

class TDm;

// What every command gets: its arguments, the streams, and the database,
// opened on first use with the start-up steps.
class CliContext {
public:
    CliContext();
    ~CliContext();

    QTextStream &out() { return out_; }
    QTextStream &err() { return err_; }

    // The open database; on failure prints the start-up message and throws
    // CliFailure.
    TDm &Db();

    // Reports a failure in the system's words and ends the command with a
    // non-zero status.
    [[noreturn]] void Fail(const QString &message);

    bool StderrIsTerminal() const;

private:
    QTextStream out_;
    QTextStream err_;
    std::unique_ptr<TDm> dm_;
};

// Thrown by CliContext::Fail; caught in main, which prints nothing more.
struct CliFailure {
    int status = 1;
};

// Simple option reader over a command's arguments.
class ArgReader {
public:
    explicit ArgReader(QStringList args) : args_(std::move(args)) {}
    // Removes "--name" and returns whether it was there.
    bool Flag(const QString &name);
    // Removes "--name VALUE" (or "--name=VALUE") and returns VALUE; `def`
    // when absent. A missing VALUE is a usage error.
    QString Option(const QString &name, const QString &def = {});
    bool Has(const QString &name) const;
    // What remains, in order; a remaining "--x" is a usage error.
    QStringList Positionals();

private:
    QStringList args_;
};

// A usage error: printed with the command's usage line.
struct UsageError {
    QString message;
};

struct Command {
    QString name;    // "init", "category"
    QString usage;   // "init"
    QString summary; // one line for --help
    std::function<int(CliContext &, const QStringList &)> run;
};

// Commands register themselves from their own source files.
class CommandRegistry {
public:
    static CommandRegistry &Instance();
    void Add(Command c);
    const Command *Find(const QString &name) const;
    QList<Command> All() const;

private:
    QList<Command> commands_;
};

struct CommandRegistrar {
    explicit CommandRegistrar(Command c) { CommandRegistry::Instance().Add(std::move(c)); }
};

// Parses a decimal id; a usage error when it is not one.
qint64 ParseId(const QString &text, const QString &what);
