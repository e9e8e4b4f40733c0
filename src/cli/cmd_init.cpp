#include "command.h"
#include "output.h"

#include "common/apphome.h"
#include "common/settings.h"
#include "database/tdm.h"

namespace {

int runInit(CliContext &ctx, const QStringList &args)
{
    ArgReader a(args);
    if (!a.Positionals().isEmpty())
        throw UsageError{QStringLiteral("init takes no arguments")};
    ctx.Db();
    if (!LoadSettings(3))
        ctx.Fail(QStringLiteral("初始化参数失败，原因：") + SettingsFailureReason());
    ctx.out() << "application folder: " << Printable(AppHome::DirNoSep()) << "\n"
              << "database: " << Printable(TDm::DatabasePath()) << "\n";
    return 0;
}

const CommandRegistrar reg({QStringLiteral("init"), QStringLiteral("init"),
                            QStringLiteral("create or complete the database and read the settings"),
                            runInit});

} // namespace
