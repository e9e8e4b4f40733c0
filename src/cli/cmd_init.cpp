/*
 * Registers the init command, which opens the database through the CLI context, loads the settings
 * and prints the application folder and the database in use, each with the reason it was chosen. A
 * settings failure ends the command with its reason; nothing else is read or written.
 */
#include "command.h"
#include "output.h"

#include "common/apphome.h"
#include "common/messages.h"
#include "common/settings.h"
#include "database/dbconnection.h"
#include "database/tdm.h"

namespace {

int runInit(CliContext &ctx, const ParsedArgs &)
{
    // Called only for its effect of opening or creating the database; the returned handle is
    // discarded, and this happens before the settings are loaded.
    ctx.Db();
    // A failed load ends the command through ctx.Fail with the text for SettingsFailureReason().
    if (!LoadSettings(3))
        ctx.Fail(SettingsLoadFailedReasonText(SettingsFailureReason()));
    const AppHome::Resolution home = AppHome::Resolve();
    // Both paths go through Printable before printing, and each line carries the reason for the
    // choice.
    ctx.out() << Cli::tr("application folder: %1 (%2)").arg(Printable(home.dir), home.Why()) << "\n"
              << Cli::tr("database: %1 (%2)").arg(Printable(DatabaseInUse()), DbChoice::Why()) << "\n";
    return 0;
}

const CommandRegistrar reg([] {
    return CommandDef{
        .order = 10,
        .name = QStringLiteral("init"),
        .summary = Cli::tr("create or complete the database and read the settings"),
        .description = Cli::tr("Makes the application folder and the database when they are missing,\n"
                               "adds any missing table, and reads the settings. Prints the folder in\n"
                               "use, why it is that one, and the database (its path, or the server's\n"
                               "connection without password) and why it is that one. Other commands do\n"
                               "the same on their first use; init only does nothing else."),
        .example = QStringLiteral("--home ~/shop init"),
        .run = runInit,
    };
});

} // namespace
