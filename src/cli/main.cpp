// ferrowind-cli: the scriptable front end over the core.
#include <QCoreApplication>
#include <QTextStream>

#include "command.h"
#include "common/apphome.h"
#include "common/drivermessages.h"
#include "common/globaloptions.h"
#include "common/language.h"
#include "database/dbconnection.h"
#include "output.h"

namespace {

// Standard output is flushed first so that output already written comes before the error line.
// Status 2 is what main returns for every usage error.
int usageError(CliContext &ctx, const QString &message)
{
    ctx.out().flush();
    ctx.err() << kProgram << ": " << Printable(message) << "\n" << SeeHelpText(kProgram) << "\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The program says what failed; the database drivers' own lines stay
    // off the terminal.
    InstallDriverMessageFilter();
    Language::Install(app);
    CliContext ctx;

    // Global options come before the command.
    const GlobalOptions global = ParseGlobalOptions(app.arguments().mid(1));
    // --version is checked before global.ok(), so it answers even when another global option is
    // bad.
    if (global.version) {
        ctx.out() << VersionLine() << Qt::endl;
        return 0;
    }
    if (!global.ok())
        return usageError(ctx, global.error);
    // Home and database are set before any help is printed, so --help reports the folder and
    // database that these options choose.
    if (!global.home.isEmpty())
        AppHome::Set(global.home);
    if (!global.db.isEmpty()) {
        DbChoice::Set(global.db);
        // A connection given on the command line can draw a warning on standard error, but the run
        // goes on.
        if (const QString warning = CommandLinePasswordWarning(global.db); !warning.isEmpty())
            ctx.err() << kProgram << ": " << warning << Qt::endl;
    }
    if (global.help) {
        PrintProgramHelp(ctx.out());
        return 0;
    }
    QStringList args = global.rest;
    if (args.isEmpty())
        return usageError(ctx, Cli::tr("missing COMMAND"));
    const QString name = args.takeFirst();
    const CommandDef *cmd = CommandRegistry::Instance().Find(name);
    if (!cmd)
        return usageError(ctx, UnknownCommandText(name));
    try {
        // Parsing can throw UsageError, which the handler below reports with the command's usage
        // line.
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
                  << UsagePrefix() << cmd->Usage() << "\n"
                  << SeeHelpText(kProgram + u' ' + name) << "\n";
        return 2;
    } catch (const CliFailure &f) {
        return f.status;
    } catch (const std::exception &e) {
        ctx.out().flush();
        ctx.err() << kProgram << ": " << Printable(QString::fromStdString(e.what())) << "\n";
        return 1;
    }
}
