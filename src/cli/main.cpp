// ferrowind-cli: the scriptable front end over the core.
#include <QCoreApplication>
#include <QTextStream>

#include "command.h"
#include "common/apphome.h"
#include "output.h"

namespace {

const char *kVersionText = "Ferrowind V 2.02";

void printHelp(QTextStream &out)
{
    out << "usage: " << kProgram << " [--home DIR] COMMAND [ARGS...]\n"
        << "       " << kProgram << " COMMAND --help\n"
        << "       " << kProgram << " -h | --help | -V | --version\n\n"
        << "Imports the data packages of the shop assistants into a local database under a tree\n"
           "of categories, and exports chosen items as packages of another assistant.\n\n"
           "global options:\n"
           "  --home DIR      the application folder: database, pictures, descriptions, settings\n"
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
    QStringList args = app.arguments().mid(1);
    CliContext ctx;

    // Global options come before the command.
    QString home;
    bool homeGiven = false;
    bool help = false;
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
            if (homeGiven)
                return usageError(ctx, QStringLiteral("option --home given twice"));
            if (a == u"--home") {
                if (args.isEmpty())
                    return usageError(ctx, QStringLiteral("option --home needs a value"));
                home = args.takeFirst();
            } else {
                home = a.mid(7);
            }
            if (home.trimmed().isEmpty())
                return usageError(ctx, QStringLiteral("option --home needs a value"));
            homeGiven = true;
        } else {
            return usageError(ctx, QStringLiteral("unknown option %1").arg(a.section(u'=', 0, 0)));
        }
    }
    if (homeGiven)
        AppHome::Set(home);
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
