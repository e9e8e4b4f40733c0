#include "command.h"

#include <QFile>
#include <unistd.h>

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
} // namespace

CliContext::CliContext() : out_(&stdoutFile()), err_(&stderrFile()) {}

CliContext::~CliContext()
{
    out_.flush();
    err_.flush();
}

TDm &CliContext::Db()
{
    if (!dm_) {
        auto dm = std::make_unique<TDm>();
        QString message;
        if (!DoAccess::StartDatabase(*dm, &message))
            Fail(message);
        dm_ = std::move(dm);
    }
    return *dm_;
}

void CliContext::Fail(const QString &message)
{
    out_.flush();
    err_ << Printable(message, true) << Qt::endl;
    err_.flush();
    throw CliFailure{1};
}

bool CliContext::StderrIsTerminal() const { return isatty(2) != 0; }

bool ArgReader::Flag(const QString &name)
{
    const qsizetype i = args_.indexOf(name);
    if (i < 0)
        return false;
    args_.removeAt(i);
    return true;
}

bool ArgReader::Has(const QString &name) const
{
    for (const QString &a : args_)
        if (a == name || a.startsWith(name + u'='))
            return true;
    return false;
}

QString ArgReader::Option(const QString &name, const QString &def)
{
    for (qsizetype i = 0; i < args_.size(); ++i) {
        const QString &a = args_.at(i);
        if (a == name) {
            if (i + 1 >= args_.size())
                throw UsageError{QStringLiteral("option %1 needs a value").arg(name)};
            const QString v = args_.at(i + 1);
            args_.remove(i, 2);
            return v;
        }
        if (a.startsWith(name + u'=')) {
            const QString v = a.mid(name.size() + 1);
            args_.removeAt(i);
            return v;
        }
    }
    return def;
}

QStringList ArgReader::Positionals()
{
    for (const QString &a : args_)
        if (a.startsWith(QStringLiteral("--")) && a.size() > 2)
            throw UsageError{QStringLiteral("unknown option %1").arg(a)};
    return args_;
}

CommandRegistry &CommandRegistry::Instance()
{
    static CommandRegistry r;
    return r;
}

void CommandRegistry::Add(Command c) { commands_.append(std::move(c)); }

const Command *CommandRegistry::Find(const QString &name) const
{
    for (const Command &c : commands_)
        if (c.name == name)
            return &c;
    return nullptr;
}

QList<Command> CommandRegistry::All() const { return commands_; }

qint64 ParseId(const QString &text, const QString &what)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok)
        throw UsageError{QStringLiteral("%1 must be a number: %2").arg(what, text)};
    return v;
}
