// ferrowind-cli: the scriptable front end over the core.
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <algorithm>

#include "command.h"
#include "common/apphome.h"

namespace {

const char *kVersionText = "Ferrowind V 2.02";

void printHelp(QTextStream &out)
{
    out << "Usage: ferrowind-cli [--home DIR] COMMAND [ARGS...]\n"
           "       ferrowind-cli --help | --version\n\n"
           "Global options:\n"
           "  --home DIR   use DIR as the application folder (default: $FERROWIND_HOME,\n"
           "               else the executable's folder)\n"
           "  --help       show this text\n"
           "  --version    print the version\n\n"
           "Commands:\n";
    QList<Command> all = CommandRegistry::Instance().All();
    std::sort(all.begin(), all.end(),
              [](const Command &a, const Command &b) { return a.name < b.name; });
    for (const Command &c : all)
        out << "  " << c.usage << "\n      " << c.summary << "\n";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    CliContext ctx;

    QString home;
    while (!args.isEmpty() && args.first().startsWith(QStringLiteral("--"))) {
        const QString a = args.takeFirst();
        if (a == u"--help") {
            printHelp(ctx.out());
            return 0;
        }
        if (a == u"--version") {
            ctx.out() << kVersionText << Qt::endl;
            return 0;
        }
        if (a == u"--home" && !args.isEmpty()) {
            home = args.takeFirst();
        } else if (a.startsWith(QStringLiteral("--home="))) {
            home = a.mid(7);
        } else {
            ctx.err() << "ferrowind-cli: unknown option " << a << "\n";
            return 2;
        }
    }
    if (!home.isEmpty())
        AppHome::Set(home);
    if (args.isEmpty()) {
        printHelp(ctx.err());
        return 2;
    }
    const QString name = args.takeFirst();
    const Command *cmd = CommandRegistry::Instance().Find(name);
    if (!cmd) {
        ctx.err() << "ferrowind-cli: unknown command " << name << " (see --help)\n";
        return 2;
    }
    // The application folder holds the database and the stores; make sure it
    // is there before any command writes into it.
    QDir().mkpath(AppHome::DirNoSep());
    try {
        const int rc = cmd->run(ctx, args);
        ctx.out().flush();
        return rc;
    } catch (const UsageError &e) {
        ctx.out().flush();
        ctx.err() << "ferrowind-cli " << name << ": " << e.message << "\nusage: ferrowind-cli "
                  << cmd->usage << "\n";
        return 2;
    } catch (const CliFailure &f) {
        return f.status;
    } catch (const std::exception &e) {
        ctx.out().flush();
        ctx.err() << QString::fromStdString(e.what()) << "\n";
        return 1;
    }
}
