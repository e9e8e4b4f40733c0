/*
 * Holds what every command shares: a context that writes to stdout and stderr and opens the
 * database on first use, a parser that checks a command's arguments against its declaration, a
 * registry that builds the declarations lazily, and the texts for help and suggestions. A
 * command's run gets a CliContext and a ParsedArgs, and ParsedArgs throws UsageError from its
 * constructor, so a bad command line ends things before any run starts. CliContext::Fail prints
 * one line and throws CliFailure. dm_ is set only in openDb, and Db, ExistingDb and DbToRead all
 * reach the database through it.
 */
#include "command.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "clitext.h"
#include "common/apphome.h"
#include "common/messages.h"
#include "database/dbconnection.h"
#include "database/doaccess_schema.h"
#include "database/tdm.h"
#include "output.h"

namespace {
QFile &stdoutFile()
{
    // The QFile is made once and opened on the C stdout handle on the first call, so every
    // CliContext writes through the same file object.
    static QFile f;
    if (!f.isOpen())
        f.open(stdout, QIODevice::WriteOnly);
    return f;
}
QFile &stderrFile()
{
    static QFile f;
    // Unbuffered, so a note or a question reaches the terminal at once instead of waiting for a
    // flush.
    if (!f.isOpen())
        f.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return f;
}

// The choices of an option whose value is a fixed set of lower-case words
// ("same|images|none"); empty for a free value such as DIR or ID|all.
QStringList choicesOf(const OptionDef &o)
{
    // Without a '|' there is nothing to choose from, as with "DIR".
    if (!o.value.contains(u'|'))
        return {};
    const QStringList parts = o.value.split(u'|');
    // An upper-case part marks a placeholder. For "ID|all", "ID" differs from "id", so the value
    // stays free and any text is taken.
    for (const QString &p : parts)
        if (p != p.toLower())
            return {};
    return parts;
}

// A help text in lines of at most `width` terminal columns. Lines break at
// spaces, and in Chinese text (which has none) between two wide
// characters, never before closing punctuation.
QStringList wrapped(const QString &text, int width)
{
    // A run of text that is never split, with a note of whether a space stood before it, so that
    // space comes back when the piece joins the line before it.
    struct Piece {
        QString text;
        bool spaceBefore = false;
    };
    static const QString closing = QStringLiteral("，。；：、）》」』！？,.;:)");
    QList<Piece> pieces;
    bool space = false;
    for (const QChar c : text) {
        if (c == u' ') {
            space = true;
            continue;
        }
        // A character starts a new piece when it is wide or follows a piece that ends wide, unless
        // it is closing punctuation. Closing punctuation stays glued to what precedes it and so
        // never begins a line.
        const bool breakable = !closing.contains(c) && (IsWide(c) || (!pieces.isEmpty() && IsWide(pieces.last().text.back())));
        // Spaces are dropped and only mark the next piece. A leading space has no piece before it,
        // so its spaceBefore stays false.
        if (pieces.isEmpty() || space || breakable)
            pieces.append({QString(c), space && !pieces.isEmpty()});
        else
            pieces.last().text += c;
        space = false;
    }
    QStringList lines;
    QString line;
    for (const Piece &p : pieces) {
        // Example, width 10 and "show this help": "show this" is 9 columns, and adding " help"
        // makes 14, so "show this" is emitted and "help" starts the next line.
        const QString joined = line.isEmpty() ? p.text : line + (p.spaceBefore ? QStringLiteral(" ") : QString()) + p.text;
        // A piece wider than the width is still put whole on an empty line, because a break needs
        // a non-empty line.
        if (!line.isEmpty() && DisplayWidth(joined) > width) {
            lines << line;
            line = p.text;
        } else {
            line = joined;
        }
    }
    // The last line is always appended, so even an empty text gives one line and lines.first() in
    // PrintCommandHelp always exists.
    lines << line;
    return lines;
}

// Names that older releases used, and what to write instead.
QString oldNameHint(const QString &value)
{
    // Checked before the guess, which finds nothing here: "taobao" is a prefix of both taobao4 and
    // taobao5 and one letter from each, a tie, and "base" is far from "generic".
    if (value == u"taobao")
        return Cli::tr("taobao4 or taobao5");
    if (value == u"base")
        return QStringLiteral("generic");
    return QString();
}

// Levenshtein distance ignoring case, kept in one row: row[j] holds the cost of turning the first
// i letters of a into the first j of b. Example: "imprt" and "import" give 1, one letter inserted.
int editDistance(const QString &a, const QString &b)
{
    QList<int> row(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        // diagonal carries the previous row's value at j-1, which the in-place rewrite would
        // otherwise lose.
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int up = row[j];
            const int cost = a.at(i - 1).toLower() == b.at(j - 1).toLower() ? 0 : 1;
            // Deletion, insertion or substitution, whichever is cheapest.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
            diagonal = up;
        }
    }
    return row[b.size()];
}

} // namespace

CliContext::CliContext() : out_(&stdoutFile()), err_(&stderrFile()) {}

CliContext::~CliContext()
{
    // Flushed here so anything still buffered in the streams is written when the context ends.
    out_.flush();
    err_.flush();
}

TDm &CliContext::Db() { return openDb(true); }

TDm &CliContext::openDb(bool makeHome)
{
    // Made at most once. If the start fails, Fail throws before the move, so dm_ stays empty.
    if (!dm_) {
        // The application folder holds the database and the stores; it is
        // made when the database is first needed, never for a usage error.
        if (makeHome)
            QDir().mkpath(AppHome::DirNoSep());
        auto dm = std::make_unique<TDm>();
        QString message;
        if (!DoAccess::StartDatabase(*dm, &message))
            Fail(message);
        dm_ = std::move(dm);
    }
    return *dm_;
}

TDm *CliContext::ExistingDb()
{
    // Once a database is open it is returned as is, without looking at the file again.
    if (!dm_) {
        // A server's database is there to ask; a file only when it exists
        // (looking must not make one).
        const QString chosen = DbChoice::Chosen();
        DbConnectionInfo info;
        if (chosen.isEmpty())
            info.path = TDm::DatabasePath();
        else if (!ParseConnectionText(chosen, &info, nullptr))
            return &Db(); // reports why the text cannot be used
        // Only a missing SQLite file yields null. An existing one is opened through Db, which also
        // makes the application folder when it is missing.
        if (info.engine == DbEngine::SQLite && !QFileInfo(info.path).isFile())
            return nullptr;
        // A server's database: looking makes no application folder.
        if (info.engine != DbEngine::SQLite)
            return &openDb(false);
    }
    return &Db();
}

TDm &CliContext::DbToRead()
{
    if (TDm *dm = ExistingDb())
        return *dm;
    // The message names the folder when the default database is missing, and the chosen path or
    // connection text otherwise. Both branches throw, so nothing follows.
    if (DbChoice::Chosen().isEmpty())
        Fail(Cli::tr("no database in %1; 'ferrowind-cli init' makes one").arg(Printable(AppHome::DirNoSep())));
    Fail(Cli::tr("no database at %1; 'ferrowind-cli init' makes one").arg(Printable(DatabaseInUse())));
}

QString DatabaseInUse()
{
    // Follows ExistingDb's choice: the default path, or else the parsed connection. Text that does
    // not parse is shown with its password removed.
    const QString chosen = DbChoice::Chosen();
    if (chosen.isEmpty())
        return TDm::DatabasePath();
    DbConnectionInfo info;
    if (!ParseConnectionText(chosen, &info, nullptr))
        return WithoutPassword(chosen);
    // A SQLite path is shown alone; for a server, ConnectionStringOf rebuilds the text from the
    // parsed parts.
    return info.engine == DbEngine::SQLite ? info.path : ConnectionStringOf(info);
}

void CliContext::Note(const QString &message)
{
    // Flushed first so that what a command already printed on stdout comes before the note when
    // both share a terminal.
    out_.flush();
    QString text = CliText(message);
    err_ << kProgram << ": " << Printable(text, true) << Qt::endl;
    err_.flush();
}

void CliContext::Fail(const QString &message, int status)
{
    Note(message);
    // The status travels to main inside the exception; it is 1 unless the caller passes another.
    throw CliFailure{status};
}

// Descriptor 2 is stderr and 0 is stdin; isatty returns 1 for a terminal.
bool CliContext::StderrIsTerminal() const { return isatty(2) != 0; }
bool CliContext::StdinIsTerminal() const { return isatty(0) != 0; }

bool AskOnTerminal(CliContext &ctx, const QString &question)
{
    // Asked on stderr so stdout carries only the command's output. stdout is flushed first so the
    // question follows what was already printed.
    ctx.out().flush();
    ctx.err() << question << ' ' << Cli::tr("[y/N]") << ' ';
    ctx.err().flush();
    QTextStream in(stdin);
    // Trimmed and lower-cased, so " Yes " counts. Empty input or end of input gives an empty
    // string and thus no.
    const QString answer = in.readLine().trimmed().toLower();
    // Both the English words and the translated ones count, so an English answer works under a
    // Chinese locale.
    return answer == u"y" || answer == u"yes" || answer == Cli::tr("y") || answer == Cli::tr("yes");
}

QString CommandDef::Usage() const
{
    QString u = kProgram + u' ' + name;
    if (!args.isEmpty())
        u += u' ' + args;
    if (!options.isEmpty())
        u += QStringLiteral(" [OPTIONS]");
    return u;
}

ParsedArgs::ParsedArgs(const CommandDef &command, const QStringList &args) : command_(command)
{
    // Only the first error is kept and reading goes on, so a -h after a bad option still gets the
    // help.
    std::optional<QString> error;
    const auto fail = [&](const QString &text) {
        if (!error)
            error = text;
    };
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (optionsEnded) {
            positionals_ << a;
            continue;
        }
        // After "--", even "--x" is a positional.
        if (a == u"--") {
            optionsEnded = true;
            continue;
        }
        // Help is only noted. Parsing goes on, and the checks at the end are skipped.
        if (a == u"-h" || a == u"--help") {
            help_ = true;
            continue;
        }
        if (a.startsWith(QStringLiteral("--"))) {
            const qsizetype eq = a.indexOf(u'=');
            // "--kind=auto" splits at the first '=', so a value may itself contain '='.
            const QString name = eq < 0 ? a : a.left(eq);
            const auto it = std::find_if(command.options.begin(), command.options.end(),
                                         [&](const OptionDef &o) { return o.name == name; });
            if (it == command.options.end()) {
                QStringList names;
                for (const OptionDef &o : command.options)
                    names << o.name;
                // The guess for an unknown long option comes from this command's option names
                // only.
                QString text = UnknownOptionText(name);
                if (const QString guess = SuggestionFor(name, names); !guess.isEmpty())
                    text += Cli::tr("; did you mean %1?").arg(guess);
                fail(text);
                continue;
            }
            QString value;
            // A flag given with "=" is an error even when nothing follows it, as in "--quiet=".
            if (it->value.isEmpty()) {
                if (eq >= 0) {
                    fail(OptionTakesNoValueText(name));
                    continue;
                }
            } else if (eq >= 0) {
                value = a.mid(eq + 1);
            } else if (i + 1 < args.size()) {
                // The next word is taken as the value even when it starts with "-".
                value = args.at(++i);
            } else {
                fail(OptionNeedsValueText(name));
                continue;
            }
            // The second word of a two-word option is always the following argument, never part of
            // an '=' form.
            if (it->twoValues) {
                if (i + 1 >= args.size()) {
                    fail(OptionNeedsValueText(name));
                    continue;
                }
                second_.insert(name, args.at(++i));
            }
            // A repeat is caught after its value has been consumed, so that value is not mistaken
            // for a positional.
            if (Given(name)) {
                fail(OptionGivenTwiceText(name));
                continue;
            }
            const QStringList choices = choicesOf(*it);
            // Example: an option with "same|images|none" given "imags" fails, and SuggestionFor
            // adds "did you mean images?" (one edit, and five letters allow two).
            if (!choices.isEmpty() && !choices.contains(value)) {
                QString text = Cli::tr("unknown value \"%1\" for %2 (%3)")
                                   .arg(value, name, choices.join(QStringLiteral(", ")));
                QString hint = oldNameHint(value);
                if (hint.isEmpty())
                    hint = SuggestionFor(value, choices);
                if (!hint.isEmpty())
                    text += Cli::tr("; did you mean %1?").arg(hint);
                fail(text);
                continue;
            }
            // given_ keeps command-line order, and Value returns the first match; repeats never
            // get in.
            given_.append({name, value});
            continue;
        }
        // A lone "-" and negative numbers such as "-5" fall through as positionals. Anything else
        // starting with '-' must be a declared short name.
        if (a.size() > 1 && a.startsWith(u'-') && !a.at(1).isDigit()) {
            const auto it = std::find_if(command.options.begin(), command.options.end(),
                                         [&](const OptionDef &o) { return !o.shortName.isEmpty() && o.shortName == a; });
            if (it == command.options.end()) {
                fail(UnknownOptionText(a));
            } else if (Given(it->name)) {
                fail(OptionGivenTwiceText(it->name));
            } else {
                // A short name only sets a flag: no value is read after it.
                given_.append({it->name, QString()});
            }
            continue;
        }
        positionals_ << a;
    }
    // When help is asked for, errors and argument counts are not checked, so "import --help" works
    // without its FILE.
    if (help_)
        return;
    if (error)
        throw UsageError{*error};
    const qsizetype n = positionals_.size();
    // Example: args "FILE [DIR]" with minArgs 1 and no positionals reports "missing FILE". The
    // missing words are taken from the usage by position.
    if (n < command.minArgs) {
        const QStringList words = command.args.split(u' ', Qt::SkipEmptyParts);
        throw UsageError{Cli::tr("missing %1").arg(words.mid(n, command.minArgs - n).join(u' '))};
    }
    // The first surplus argument is named: with maxArgs 1 and "a b", it is "b".
    if (command.maxArgs >= 0 && n > command.maxArgs)
        throw UsageError{UnexpectedArgumentText(positionals_.at(command.maxArgs))};
}

// Asking for an undeclared option ends the program through qFatal. The check covers the commands'
// own calls, not user input.
const OptionDef &ParsedArgs::declared(const QString &name) const
{
    for (const OptionDef &o : command_.options)
        if (o.name == name)
            return o;
    qFatal("option %s is not declared by %s", qPrintable(name), qPrintable(command_.name));
}

bool ParsedArgs::Flag(const QString &name) const
{
    // Used only for the declaration check; its result is discarded.
    declared(name);
    return Given(name);
}

// No declaration check here, since the parser calls this while it reads.
bool ParsedArgs::Given(const QString &name) const
{
    for (const auto &g : given_)
        if (g.first == name)
            return true;
    return false;
}

QString ParsedArgs::Value(const QString &name, const QString &def) const
{
    declared(name);
    for (const auto &g : given_)
        if (g.first == name)
            return g.second;
    return def;
}

CommandRegistry &CommandRegistry::Instance()
{
    static CommandRegistry r;
    return r;
}

void CommandRegistry::Add(std::function<CommandDef()> declare)
{
    declarations_.append(std::move(declare));
}

const QList<CommandDef> &CommandRegistry::commands() const
{
    // Declarations run only once, on the first lookup. commands_ then keeps the results, and Find
    // returns pointers into it.
    if (!declared_) {
        declared_ = true;
        for (const auto &declare : declarations_)
            commands_.append(declare());
    }
    return commands_;
}

const CommandDef *CommandRegistry::Find(const QString &name) const
{
    for (const CommandDef &c : commands())
        if (c.name == name)
            return &c;
    return nullptr;
}

QList<CommandDef> CommandRegistry::All() const
{
    // A copy is sorted so that commands_ keeps its declaration order. stable_sort keeps commands
    // with equal order in the order they were added.
    QList<CommandDef> all = commands();
    std::stable_sort(all.begin(), all.end(),
                     [](const CommandDef &a, const CommandDef &b) { return a.order < b.order; });
    return all;
}

void PrintCommandHelp(QTextStream &out, const CommandDef &c)
{
    out << UsagePrefix() << c.Usage() << "\n\n" << c.summary << "\n";
    if (!c.description.isEmpty())
        out << "\n" << c.description << "\n";
    QList<OptionDef> options = c.options;
    // No command declares the help option; it is added here so the list shows it too.
    options.append({.name = QStringLiteral("-h, --help"), .help = Cli::tr("show this help")});
    out << "\n" << Cli::tr("options:") << "\n";
    // Option names fill the first 30 columns, and the help is wrapped to the remaining 66 of a
    // 96-column line.
    constexpr int kColumn = 30;
    constexpr int kWidth = 96;
    for (const OptionDef &o : options) {
        QString left = QStringLiteral("  ") + (o.shortName.isEmpty() ? o.name : o.shortName + QStringLiteral(", ") + o.name);
        if (!o.value.isEmpty())
            left += u' ' + o.value;
        QString help = o.help;
        if (!o.def.isEmpty())
            help = Cli::tr("%1 (default: %2)").arg(help, o.def);
        const QStringList lines = wrapped(help, kWidth - kColumn);
        // A left part of 29 or more characters leaves no two-space gap, so the help starts on the
        // next line, indented to the column.
        if (left.size() + 2 > kColumn)
            out << left << "\n" << QString(kColumn, u' ') << lines.first() << "\n";
        else
            out << left.leftJustified(kColumn) << lines.first() << "\n";
        for (qsizetype i = 1; i < lines.size(); ++i)
            out << QString(kColumn, u' ') << lines.at(i) << "\n";
    }
    out << "\n" << Cli::tr("example:") << "\n  " << kProgram << u' ' << c.example << "\n";
}

int ParseId(const QString &text, const QString &what)
{
    bool ok = false;
    // Surrounding blanks are removed. toLongLong fails on anything else, such as "12a" or "".
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw UsageError{Cli::tr("%1 must be a number: %2").arg(what, text)};
    // Example: "3000000000" parses as a 64-bit number but exceeds INT_MAX (2147483647), so it is
    // reported as out of range rather than not a number.
    if (v < INT_MIN || v > INT_MAX)
        throw UsageError{Cli::tr("%1 out of range: %2").arg(what, text)};
    return static_cast<int>(v);
}

OptionDef JsonOption(const QString &what)
{
    return {.name = QStringLiteral("--json"), .help = what};
}

OptionDef QuietOption(const QString &what)
{
    return {.name = QStringLiteral("--quiet"), .help = what, .shortName = QStringLiteral("-q")};
}

QString SuggestionFor(const QString &typed, const QStringList &known)
{
    if (typed.isEmpty())
        return QString();
    // The start of exactly one known word.
    QStringList starting;
    for (const QString &k : known)
        if (k.startsWith(typed, Qt::CaseInsensitive))
            starting << k;
    // A prefix wins only when it is unique. "ex" with "export" and "exclude" gives no prefix
    // answer and falls through to the distance test.
    if (starting.size() == 1)
        return starting.first();
    // A slip of one letter in a short word, two in a longer one.
    const int allowed = typed.size() <= 4 ? 1 : 2;
    QString best;
    // Starts just beyond the limit, so a word must come within it to count.
    int bestDistance = allowed + 1;
    bool tie = false;
    for (const QString &k : known) {
        const int d = editDistance(typed, k);
        if (d < bestDistance) {
            best = k;
            bestDistance = d;
            tie = false;
        } else if (d == bestDistance) {
            // Two words at the best distance cancel each other, giving no guess rather than an
            // arbitrary one. A later, closer word clears the tie.
            tie = true;
        }
    }
    return bestDistance <= allowed && !tie ? best : QString();
}

OptionDef ProgressOption()
{
    return {.name = QStringLiteral("--progress"),
            .help = Cli::tr("when stderr is not a terminal, print a progress line every few seconds "
                            "(on a terminal the bar is always drawn)")};
}
