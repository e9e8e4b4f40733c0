// The program's own help and the help command.
#include <QTextStream>

#include "command.h"
#include "common/apphome.h"
#include "common/globaloptions.h"
#include "database/dbconnection.h"
#include "output.h"

QString ProgramDescription()
{
    return Cli::tr("Imports the data packages of the shop assistants into a local database under a tree\n"
                   "of categories, and exports chosen items as packages of another assistant.");
}

void PrintProgramHelp(QTextStream &out)
{
    out << UsagePrefix() << kProgram << " [--home DIR] [--db CONNECTION] COMMAND [ARGS...]\n"
        << "       " << kProgram << " COMMAND --help\n"
        << "       " << kProgram << " -h | --help | -V | --version\n\n"
        << ProgramDescription() << "\n\n"
        << Cli::tr("global options:") << "\n"
        << GlobalOptionsHelp() << "\n"
        << Cli::tr("commands, in the order of the work:") << "\n";
    // Commands are listed in the registry's order, and names are padded to 15 columns so the
    // summaries line up; a longer name is not cut, it pushes its summary right.
    for (const CommandDef &c : CommandRegistry::Instance().All())
        out << "  " << c.name.leftJustified(15) << ' ' << c.summary << "\n";
    // Main applies --home before printing the help, so this shows the folder the run would use,
    // and Why() gives the reason it was chosen.
    const AppHome::Resolution home = AppHome::Resolve();
    out << "\n"
        << Cli::tr("application folder: %1\n  (%2)").arg(Printable(home.dir), home.Why()) << "\n"
        << Cli::tr("The folder is the first of: --home DIR, $FERROWIND_HOME, the program's own folder when\n"
                   "it holds a Data2.db, the user's data folder (%1).")
               .arg(Printable(AppHome::UserDataDir()))
        << "\n\n"
        << Cli::tr("database: %1\n  (%2)").arg(Printable(DatabaseInUse()), DbChoice::Why()) << "\n"
        << Cli::tr("The database is the first of: --db CONNECTION, $FERROWIND_DB, Data2.db in the application\n"
                   "folder.")
        << "\n\n"
        << Cli::tr("'%1 COMMAND --help' shows a command's options and an example.").arg(kProgram) << "\n";
}

QString UnknownCommandText(const QString &name)
{
    QStringList names;
    for (const CommandDef &c : CommandRegistry::Instance().All())
        names << c.name;
    QString text = Cli::tr("unknown command \"%1\"").arg(name);
    // A suggestion is added only when SuggestionFor returns a non-empty name.
    if (const QString guess = SuggestionFor(name, names); !guess.isEmpty())
        text += Cli::tr("; did you mean %1?").arg(guess);
    return text;
}

namespace {

int runHelp(CliContext &ctx, const ParsedArgs &a)
{
    // With no COMMAND this prints the same text as the program's --help; maxArgs 1 lets at most
    // one name reach here.
    if (a.Positionals().isEmpty()) {
        PrintProgramHelp(ctx.out());
        return 0;
    }
    const QString name = a.Positionals().first();
    const CommandDef *c = CommandRegistry::Instance().Find(name);
    if (!c)
        throw UsageError{UnknownCommandText(name)};
    PrintCommandHelp(ctx.out(), *c);
    return 0;
}

// The registrar is a namespace-scope object, so the help command is added to the registry when
// this file's statics are initialised; order 1000 sets its place among the other commands.
const CommandRegistrar regHelp([] {
    return CommandDef{
        .order = 1000,
        .name = QStringLiteral("help"),
        .args = QStringLiteral("[COMMAND]"),
        .summary = Cli::tr("show the help of the program or of one command"),
        .example = QStringLiteral("help import"),
        .minArgs = 0,
        .maxArgs = 1,
        .run = runHelp,
    };
});

} // namespace
