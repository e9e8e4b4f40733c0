#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>

#include "clitext.h"

class TDm;

// The program's name as every message on stderr starts with it.
inline const QString kProgram = QStringLiteral("ferrowind-cli");

// What every command gets: the streams, and the database, opened on first
// use with the start-up steps.
class CliContext {
public:
    CliContext();
    ~CliContext();

    QTextStream &out() { return out_; }
    QTextStream &err() { return err_; }

    // The open database, created with the application folder when missing;
    // on failure prints the start-up message and throws CliFailure.
    TDm &Db();
    // The database when its file exists, else null: for commands that only
    // look and must not create anything.
    TDm *ExistingDb();
    // The database for a command that reads what is there: when there is no
    // database yet, a failure that says so ("no database in …; 'init'
    // makes one") instead of an empty answer.
    TDm &DbToRead();

    // Prints "ferrowind-cli: " and the message on stderr (a message of the
    // system without the sentences that speak of dialog buttons and of
    // asking for support) and ends the command with `status`.
    [[noreturn]] void Fail(const QString &message, int status = 1);
    // The same line without ending the command: notes on the way.
    void Note(const QString &message);

    bool StderrIsTerminal() const;
    bool StdinIsTerminal() const;

private:
    TDm &openDb(bool makeHome);

    QTextStream out_;
    QTextStream err_;
    std::unique_ptr<TDm> dm_;
};

// The database the commands work on, for people to read: the SQLite file's
// path, or the server's connection text without any password.
QString DatabaseInUse();

// Thrown by CliContext::Fail; caught in main, which prints nothing more.
struct CliFailure {
    int status = 1;
};

// A usage error: printed with the command's usage line, status 2. Nothing
// has been created when it is thrown: every command reads all its
// arguments before it touches the application folder.
struct UsageError {
    QString message;
};

// One option of a command, as its help shows it.
struct OptionDef {
    QString name{};      // "--kind"
    QString value{};     // "DIR", or the choices "auto|taobao4|..."; empty for a flag
    QString help{};      // what it does, one line
    QString def{};       // the default when not given, for the help (may be empty)
    QString shortName{}; // "-q", or empty
    bool twoValues = false; // takes two words: "--title-replace OLD NEW"
};

class ParsedArgs;

// One command, declared with designated initializers; members left out
// are empty.
struct CommandDef {
    int order = 0;            // place in the command list: the order of the work
    QString name{};           // "import"
    QString args{};           // the positional part of the usage: "FILE"
    QString summary{};        // one line for the command list
    QString description{};    // a few lines for the command's own help
    QList<OptionDef> options{};
    QString example{};        // one example: the arguments after "ferrowind-cli"
    int minArgs = 0;          // positional arguments taken
    int maxArgs = 0;          // -1: any number
    std::function<int(CliContext &, const ParsedArgs &)> run{};

    QString Usage() const; // "ferrowind-cli import FILE [OPTIONS]"
};

// The arguments of one command, read against its declaration in one pass:
//   --name VALUE, --name=VALUE   an option with a value (also an empty one)
//   --flag                       a flag; "--flag=x" is an error
//   -h, --help                   the command's help
//   --                           everything after it is an argument
// Errors name what is wrong: "option --x needs a value", "option --x given
// twice", "unknown option --x", "option --x takes no value", "unknown value
// y for --x (a, b)", and too many or too few arguments.
class ParsedArgs {
public:
    ParsedArgs(const CommandDef &command, const QStringList &args);

    bool HelpAsked() const { return help_; }
    bool Flag(const QString &name) const;
    bool Given(const QString &name) const;
    // The option's value; `def` when it was not given.
    QString Value(const QString &name, const QString &def = {}) const;
    // The second word of an option that takes two.
    QString SecondValue(const QString &name) const { return second_.value(name); }
    const QStringList &Positionals() const { return positionals_; }

private:
    const OptionDef &declared(const QString &name) const;

    const CommandDef &command_;
    QList<QPair<QString, QString>> given_;
    QHash<QString, QString> second_;
    QStringList positionals_;
    bool help_ = false;
};

// Commands register themselves from their own source files, each with a
// function that declares it. The declarations are made on first use, once
// the program has chosen its language, so their texts are translated.
class CommandRegistry {
public:
    static CommandRegistry &Instance();
    void Add(std::function<CommandDef()> declare);
    const CommandDef *Find(const QString &name) const;
    // In the order of the work.
    QList<CommandDef> All() const;

private:
    const QList<CommandDef> &commands() const;

    QList<std::function<CommandDef()>> declarations_;
    mutable QList<CommandDef> commands_;
    mutable bool declared_ = false;
};

struct CommandRegistrar {
    explicit CommandRegistrar(std::function<CommandDef()> declare)
    {
        CommandRegistry::Instance().Add(std::move(declare));
    }
};

// The help of one command: usage, what it does, options with defaults, an
// example.
void PrintCommandHelp(QTextStream &out, const CommandDef &c);

// The program's help: usage, what it does, the global options, the
// commands, the application folder and the database in use.
void PrintProgramHelp(QTextStream &out);
// What the program does, in a sentence or two.
QString ProgramDescription();
// "unknown command", with the command most likely meant.
QString UnknownCommandText(const QString &name);

// Asks the question on the terminal ("[y/N]"); true when the answer is yes.
bool AskOnTerminal(CliContext &ctx, const QString &question);

// Parses a decimal id; a usage error when it is not one (or out of range).
int ParseId(const QString &text, const QString &what);

// Options several commands share.
OptionDef JsonOption(const QString &what);
OptionDef ProgressOption();
// -q, --quiet: only what scripts read (an id, a path), no summary.
OptionDef QuietOption(const QString &what);

// The one of `known` that `typed` was most likely meant to be (a slip of a
// letter or two, or the start of a longer word); empty when none is close.
QString SuggestionFor(const QString &typed, const QStringList &known);
