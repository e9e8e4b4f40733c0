// ferrowind-cli: the scriptable front end over the core.
#include <QCoreApplication>
#include <QTextStream>

#include "command.h"
#include "common/apphome.h"
#include "common/drivermessages.h"
#include "database/dbconnection.h"
#include "output.h"

namespace {

const char *kVersionText = "Ferrowind V 2.02";

void printHelp(QTextStream &out)
{
    out << "usage: " << kProgram << " [--home DIR] [--db CONNECTION] COMMAND [ARGS...]\n"
        << "       " << kProgram << " COMMAND --help\n"
        << "       " << kProgram << " -h | --help | -V | --version\n\n"
        << "Imports the data packages of the shop assistants into a local database under a tree\n"
           "of categories, and exports chosen items as packages of another assistant.\n\n"
           "global options:\n"
           "  --home DIR      the application folder: database, pictures, descriptions, settings\n"
           "  --db CONNECTION the database: a SQLite file (PATH or \"Provider=SQLite;Data Source=PATH\")\n"
           "                  or a PostgreSQL server (\"Provider=PostgreSQL;Host=H;Port=P;Database=D;\n"
           "                  User ID=U\" or postgresql://U@H:P/D); passwords come from ~/.pgpass or\n"
           "                  $PGPASSWORD\n"
           "  -h, --help      show this help\n"
           "  -V, --version   print the version\n\n"
           "commands, in the order of the work:\n";
    for (const CommandDef &c : CommandRegistry::Instance().All())
        out << "  " << c.name.leftJustified(15) << ' ' << c.summary << "\n";
    const AppHome::Resolution home = AppHome::Resolve();
    out << "\napplication folder: " << Printable(home.dir) << "\n  (" << home.Why() << ")\n"
        << "The folder is the first of: --home DIR, $FERROWIND_HOME, the program's own folder when\n"
           "it holds a Data2.db, the user's data folder (" << Printable(AppHome::UserDataDir())
        << ").\n\n"
        << "database: " << Printable(DatabaseInUse()) << "\n  (" << DbChoice::Why() << ")\n"
        << "The database is the first of: --db CONNECTION, $FERROWIND_DB, Data2.db in the application\n"
           "folder.\n\n"
        << "'" << kProgram << " COMMAND --help' shows a command's options and an example.\n";
}

int usageError(CliContext &ctx, const QString &message)
{
    ctx.out().flush();
    ctx.err() << kProgram << ": " << Printable(message) << "\n"
              << "see '" << kProgram << " --help'\n";
    return 2;
}

int runHelp(CliContext &ctx, const ParsedArgs &a)
{
    if (a.Positionals().isEmpty()) {
        printHelp(ctx.out());
        return 0;
    }
    const QString name = a.Positionals().first();
    const CommandDef *c = CommandRegistry::Instance().Find(name);
    if (!c)
        throw UsageError{QStringLiteral("unknown command \"%1\"").arg(name)};
    PrintCommandHelp(ctx.out(), *c);
    return 0;
}

const CommandRegistrar regHelp({1000, QStringLiteral("help"), QStringLiteral("[COMMAND]"),
                                QStringLiteral("show the help of the program or of one command"),
                                QString(), {}, QStringLiteral("help import"), 0, 1, runHelp});

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The program says what failed; the database drivers' own lines stay
    // off the terminal.
    InstallDriverMessageFilter();
    QStringList args = app.arguments().mid(1);
    CliContext ctx;

    // Global options come before the command.
    QString home, db;
    bool homeGiven = false, dbGiven = false;
    bool help = false;
    // "--name VALUE" or "--name=VALUE"; false (after the usage error) when
    // the value is missing or the option repeats.
    const auto takeValue = [&](const QString &a, const QString &name, QString *value, bool *given) {
        if (*given) {
            usageError(ctx, QStringLiteral("option %1 given twice").arg(name));
            return false;
        }
        if (a == name) {
            if (args.isEmpty()) {
                usageError(ctx, QStringLiteral("option %1 needs a value").arg(name));
                return false;
            }
            *value = args.takeFirst();
        } else {
            *value = a.mid(name.size() + 1);
        }
        if (value->trimmed().isEmpty()) {
            usageError(ctx, QStringLiteral("option %1 needs a value").arg(name));
            return false;
        }
        *given = true;
        return true;
    };
    while (!args.isEmpty() && args.first().startsWith(u'-')) {
        const QString a = args.takeFirst();
        if (a == u"--")
            break;
        if (a == u"-h" || a == u"--help") {
            help = true;
        } else if (a == u"-V" || a == u"--version") {
            ctx.out() << kVersionText << Qt::endl;
            return 0;
        } else if (a == u"--home" || a.startsWith(QStringLiteral("--home="))) {
            if (!takeValue(a, QStringLiteral("--home"), &home, &homeGiven))
                return 2;
        } else if (a == u"--db" || a.startsWith(QStringLiteral("--db="))) {
            if (!takeValue(a, QStringLiteral("--db"), &db, &dbGiven))
                return 2;
        } else {
            return usageError(ctx, QStringLiteral("unknown option %1").arg(a.section(u'=', 0, 0)));
        }
    }
    if (homeGiven)
        AppHome::Set(home);
    if (dbGiven) {
        DbChoice::Set(db);
        if (const QString warning = CommandLinePasswordWarning(db); !warning.isEmpty())
            ctx.err() << kProgram << ": " << warning << Qt::endl;
    }
    if (help) {
        printHelp(ctx.out());
        return 0;
    }
    if (args.isEmpty())
        return usageError(ctx, QStringLiteral("missing COMMAND"));
    const QString name = args.takeFirst();
    const CommandDef *cmd = CommandRegistry::Instance().Find(name);
    if (!cmd)
        return usageError(ctx, QStringLiteral("unknown command \"%1\"").arg(name));
    try {
        const ParsedArgs parsed(*cmd, args);
        if (parsed.HelpAsked()) {
            PrintCommandHelp(ctx.out(), *cmd);
            return 0;
        }
        const int rc = cmd->run(ctx, parsed);
        ctx.out().flush();
        return rc;
    } catch (const UsageError &e) {
        ctx.out().flush();
        ctx.err() << kProgram << ": " << name << ": " << Printable(e.message) << "\n"
                  << "usage: " << cmd->Usage() << "\n"
                  << "see '" << kProgram << ' ' << name << " --help'\n";
        return 2;
    } catch (const CliFailure &f) {
        return f.status;
    } catch (const std::exception &e) {
        ctx.out().flush();
        ctx.err() << kProgram << ": " << Printable(QString::fromStdString(e.what())) << "\n";
        return 1;
    }
}
