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
#include "database/dbconnection.h"
#include "database/doaccess_schema.h"
#include "database/tdm.h"
#include "output.h"

namespace {
QFile &stdoutFile()
{
    static QFile f;
    if (!f.isOpen())
        f.open(stdout, QIODevice::WriteOnly);
    return f;
}
QFile &stderrFile()
{
    static QFile f;
    if (!f.isOpen())
        f.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return f;
}

// The choices of an option whose value is a fixed set of lower-case words
// ("same|images|none"); empty for a free value such as DIR or ID|all.
QStringList choicesOf(const OptionDef &o)
{
    if (!o.value.contains(u'|'))
        return {};
    const QStringList parts = o.value.split(u'|');
    for (const QString &p : parts)
        if (p != p.toLower())
            return {};
    return parts;
}

// Words of a help text in lines of at most `width` characters.
QStringList wrapped(const QString &text, int width)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    lines << line;
    return lines;
}

// Names that older releases used, and what to write instead.
QString oldNameHint(const QString &value)
{
    if (value == u"taobao")
        return QStringLiteral("taobao4 or taobao5");
    if (value == u"base")
        return QStringLiteral("generic");
    return QString();
}

} // namespace

CliContext::CliContext() : out_(&stdoutFile()), err_(&stderrFile()) {}

CliContext::~CliContext()
{
    out_.flush();
    err_.flush();
}

TDm &CliContext::Db() { return openDb(true); }

TDm &CliContext::openDb(bool makeHome)
{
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
    if (!dm_) {
        // A server's database is there to ask; a file only when it exists
        // (looking must not make one).
        const QString chosen = DbChoice::Chosen();
        DbConnectionInfo info;
        if (chosen.isEmpty())
            info.path = TDm::DatabasePath();
        else if (!ParseConnectionText(chosen, &info, nullptr))
            return &Db(); // reports why the text cannot be used
        if (info.engine == DbEngine::SQLite && !QFileInfo(info.path).isFile())
            return nullptr;
        // A server's database: looking makes no application folder.
        if (info.engine != DbEngine::SQLite)
            return &openDb(false);
    }
    return &Db();
}

QString DatabaseInUse()
{
    const QString chosen = DbChoice::Chosen();
    if (chosen.isEmpty())
        return TDm::DatabasePath();
    DbConnectionInfo info;
    if (!ParseConnectionText(chosen, &info, nullptr))
        return WithoutPassword(chosen);
    return info.engine == DbEngine::SQLite ? info.path : ConnectionStringOf(info);
}

void CliContext::Note(const QString &message)
{
    out_.flush();
    QString text = CliText(message);
    err_ << kProgram << ": " << Printable(text, true) << Qt::endl;
    err_.flush();
}

void CliContext::Fail(const QString &message, int status)
{
    Note(message);
    throw CliFailure{status};
}

bool CliContext::StderrIsTerminal() const { return isatty(2) != 0; }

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
        if (a == u"--") {
            optionsEnded = true;
            continue;
        }
        if (a == u"-h" || a == u"--help") {
            help_ = true;
            continue;
        }
        if (a.startsWith(QStringLiteral("--"))) {
            const qsizetype eq = a.indexOf(u'=');
            const QString name = eq < 0 ? a : a.left(eq);
            const auto it = std::find_if(command.options.begin(), command.options.end(),
                                         [&](const OptionDef &o) { return o.name == name; });
            if (it == command.options.end()) {
                fail(QStringLiteral("unknown option %1").arg(name));
                continue;
            }
            QString value;
            if (it->value.isEmpty()) {
                if (eq >= 0) {
                    fail(QStringLiteral("option %1 takes no value").arg(name));
                    continue;
                }
            } else if (eq >= 0) {
                value = a.mid(eq + 1);
            } else if (i + 1 < args.size()) {
                value = args.at(++i);
            } else {
                fail(QStringLiteral("option %1 needs a value").arg(name));
                continue;
            }
            if (Given(name)) {
                fail(QStringLiteral("option %1 given twice").arg(name));
                continue;
            }
            const QStringList choices = choicesOf(*it);
            if (!choices.isEmpty() && !choices.contains(value)) {
                QString text = QStringLiteral("unknown value \"%1\" for %2 (%3)")
                                   .arg(value, name, choices.join(QStringLiteral(", ")));
                if (const QString hint = oldNameHint(value); !hint.isEmpty())
                    text += QStringLiteral("; did you mean %1?").arg(hint);
                fail(text);
                continue;
            }
            given_.append({name, value});
            continue;
        }
        if (a.size() > 1 && a.startsWith(u'-') && !a.at(1).isDigit()) {
            fail(QStringLiteral("unknown option %1").arg(a));
            continue;
        }
        positionals_ << a;
    }
    if (help_)
        return;
    if (error)
        throw UsageError{*error};
    const qsizetype n = positionals_.size();
    if (n < command.minArgs) {
        const QStringList words = command.args.split(u' ', Qt::SkipEmptyParts);
        throw UsageError{QStringLiteral("missing %1")
                             .arg(words.mid(n, command.minArgs - n).join(u' '))};
    }
    if (command.maxArgs >= 0 && n > command.maxArgs)
        throw UsageError{QStringLiteral("unexpected argument \"%1\"").arg(positionals_.at(command.maxArgs))};
}

const OptionDef &ParsedArgs::declared(const QString &name) const
{
    for (const OptionDef &o : command_.options)
        if (o.name == name)
            return o;
    qFatal("option %s is not declared by %s", qPrintable(name), qPrintable(command_.name));
}

bool ParsedArgs::Flag(const QString &name) const
{
    declared(name);
    return Given(name);
}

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

void CommandRegistry::Add(CommandDef c) { commands_.append(std::move(c)); }

const CommandDef *CommandRegistry::Find(const QString &name) const
{
    for (const CommandDef &c : commands_)
        if (c.name == name)
            return &c;
    return nullptr;
}

QList<CommandDef> CommandRegistry::All() const
{
    QList<CommandDef> all = commands_;
    std::stable_sort(all.begin(), all.end(),
                     [](const CommandDef &a, const CommandDef &b) { return a.order < b.order; });
    return all;
}

void PrintCommandHelp(QTextStream &out, const CommandDef &c)
{
    out << "usage: " << c.Usage() << "\n\n" << c.summary << "\n";
    if (!c.description.isEmpty())
        out << "\n" << c.description << "\n";
    QList<OptionDef> options = c.options;
    options.append({QStringLiteral("-h, --help"), QString(), QStringLiteral("show this help"), {}});
    out << "\noptions:\n";
    constexpr int kColumn = 30;
    constexpr int kWidth = 96;
    for (const OptionDef &o : options) {
        QString left = QStringLiteral("  ") + o.name;
        if (!o.value.isEmpty())
            left += u' ' + o.value;
        QString help = o.help;
        if (!o.def.isEmpty())
            help += QStringLiteral(" (default: %1)").arg(o.def);
        const QStringList lines = wrapped(help, kWidth - kColumn);
        if (left.size() + 2 > kColumn)
            out << left << "\n" << QString(kColumn, u' ') << lines.first() << "\n";
        else
            out << left.leftJustified(kColumn) << lines.first() << "\n";
        for (qsizetype i = 1; i < lines.size(); ++i)
            out << QString(kColumn, u' ') << lines.at(i) << "\n";
    }
    out << "\nexample:\n  " << kProgram << u' ' << c.example << "\n";
}

int ParseId(const QString &text, const QString &what)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw UsageError{QStringLiteral("%1 must be a number: %2").arg(what, text)};
    if (v < INT_MIN || v > INT_MAX)
        throw UsageError{QStringLiteral("%1 out of range: %2").arg(what, text)};
    return static_cast<int>(v);
}

OptionDef JsonOption(const QString &what)
{
    return {QStringLiteral("--json"), QString(), what, {}};
}

OptionDef ProgressOption()
{
    return {QStringLiteral("--progress"), QString(),
            QStringLiteral("when stderr is not a terminal, print a progress line every few seconds "
                           "(on a terminal the bar is always drawn)"),
            {}};
}
