/*
 * Reads the options at the front of the argument list. `--home`, `--db` and the caller's own value
 * options all go through the takeValue lambda. The `given` list inside it lets each of those names
 * be taken once only. Reading stops at the first argument without a leading dash, after "--",
 * after a version flag, or at the first error. Whatever is left over is stored in `rest`.
 */
#include "common/globaloptions.h"

#include <algorithm>

#include "common/version.h"

namespace {

// "--name" or "--name=VALUE" of the option `name`.
bool isOption(const QString &arg, const QString &name)
{
    // The `=` check keeps a longer name from matching: "--db=x" is the option `--db`, but "--dbx"
    // is not.
    return arg == name || arg.startsWith(name + u'=');
}

} // namespace

GlobalOptions ParseGlobalOptions(const QStringList &args, const QStringList &ownOptions)
{
    GlobalOptions o;
    QStringList rest = args;
    QStringList given;
    // The value of "--name VALUE" or "--name=VALUE"; false with the error set
    // when it is missing, empty or the option repeats.
    const auto takeValue = [&](const QString &arg, const QString &name, QString *value) {
        if (given.contains(name)) {
            o.error = OptionGivenTwiceText(name);
            return false;
        }
        QString text;
        // "--home=/x" takes "/x" from after the `=`. A bare "--home" takes the next argument, even
        // when that one starts with a dash, so "--home --db" gives `--home` the value "--db".
        if (arg != name)
            text = arg.mid(name.size() + 1);
        else if (!rest.isEmpty())
            text = rest.takeFirst();
        // A value made only of blanks counts as missing, just like no value at all.
        if (text.trimmed().isEmpty()) {
            o.error = OptionNeedsValueText(name);
            return false;
        }
        *value = text;
        given << name;
        return true;
    };
    // A lone "-" starts with a dash, so it reaches the unknown-option branch below.
    while (!rest.isEmpty() && rest.first().startsWith(u'-')) {
        const QString arg = rest.takeFirst();
        // The "--" is consumed, and every argument after it goes to `rest` unread.
        if (arg == u"--")
            break;
        bool ok = true;
        if (arg == u"-h" || arg == u"--help") {
            o.help = true;
        } else if (arg == u"-V" || arg == u"--version") {
            o.version = true;
            // Clearing `rest` means nothing after -V reaches o.rest. By contrast, --help does not
            // stop the loop.
            rest.clear();
            break;
        } else if (isOption(arg, QStringLiteral("--home"))) {
            ok = takeValue(arg, QStringLiteral("--home"), &o.home);
        } else if (isOption(arg, QStringLiteral("--db"))) {
            ok = takeValue(arg, QStringLiteral("--db"), &o.db);
        } else {
            const auto own = std::find_if(ownOptions.begin(), ownOptions.end(),
                                          [&](const QString &name) { return isOption(arg, name); });
            if (own == ownOptions.end()) {
                // Only the part before `=` is named in the error, so "--x=1" is reported as "--x".
                o.error = UnknownOptionText(arg.section(u'=', 0, 0));
                ok = false;
            } else {
                QString value;
                ok = takeValue(arg, *own, &value);
                if (ok)
                    o.own.insert(*own, value);
            }
        }
        // On any error `rest` is emptied too, and the caller sees it through ok().
        if (!ok) {
            rest.clear();
            break;
        }
    }
    o.rest = rest;
    return o;
}

QString VersionLine() { return QStringLiteral("Ferrowind V ") + AppVersionText(); }
