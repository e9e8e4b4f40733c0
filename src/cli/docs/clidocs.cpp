// ferrowind-cli-docs: writes the manual pages and the bash completion from
// the command line's own declarations, so that they say what --help says.
// Run at build time; the language is the one the locale names (LANG=C for
// English, LANG=zh_CN.UTF-8 for Chinese).
//   ferrowind-cli-docs man-cli OUT.1 | man-desktop OUT.1 | completion OUT
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

#include "command.h"
#include "common/globaloptions.h"
#include "common/language.h"
#include "common/version.h"
#include "output.h"

namespace {

// Text as roff reads it: backslashes and minus signs escaped, a leading
// period or apostrophe kept from being taken for a request.
QString roff(const QString &text)
{
    QString t = text;
    // Backslashes are replaced first so that those added for minus signs are not doubled. "\e"
    // prints a backslash and "\-" a minus rather than a hyphen, so "--json" becomes "\-\-json".
    t.replace(u'\\', QStringLiteral("\\e"));
    t.replace(u'-', QStringLiteral("\\-"));
    QStringList lines = t.split(u'\n');
    // Checked per line, since roff takes a period or apostrophe as a request only at the start of
    // a line. "\&" is a zero-width character placed in front of it.
    for (QString &line : lines)
        if (line.startsWith(u'.') || line.startsWith(u'\''))
            line.prepend(QStringLiteral("\\&"));
    return lines.join(u'\n');
}

// Prose as roff fills it: the lines of a wrapped help text joined again
// (Chinese lines without a blank between them), and a break point after
// every wide character, since Chinese text has no blanks to break at.
QString filled(const QString &text)
{
    QString joined;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\n') {
            joined += c;
            continue;
        }
        // A newline between two wide characters vanishes, since Chinese needs no blank there. Any
        // other newline, including one at either end, becomes one blank.
        const bool wideJoin = i > 0 && i + 1 < text.size() && IsWide(text.at(i - 1)) && IsWide(text.at(i + 1));
        if (!wideJoin)
            joined += u' ';
    }
    QString out;
    // Escaping comes before the break points are added, so the "\:" inserted here are not escaped
    // themselves.
    for (const QChar c : roff(joined)) {
        out += c;
        // "\:" is roff's optional break: it prints nothing unless the line breaks there.
        if (IsWide(c))
            out += QStringLiteral("\\:");
    }
    return out;
}

// A help text as a paragraph: wrapped prose is filled again; a text laid
// out in columns (lines that start with blanks) keeps its lines.
QString paragraph(const QString &text)
{
    // A line starting with a blank marks columns. Such text goes between .nf and .fi so roff keeps
    // its lines and spacing; it is escaped but not refilled.
    if (text.contains(QStringLiteral("\n ")) || text.startsWith(u' '))
        return QStringLiteral(".nf\n") + roff(text) + QStringLiteral("\n.fi\n");
    return filled(text) + u'\n';
}

// ".TH" with section 1, an empty date and the version as footer text; the name is upper-cased
// there. The NAME section follows in the "name \- title" form that man page indexes read.
QString header(const QString &name, const QString &title)
{
    // Left-adjusted: filling Chinese text to both margins would stretch it.
    return QStringLiteral(".TH %1 1 \"\" \"Ferrowind V %2\" \"Ferrowind V\"\n.ad l\n.SH %3\n")
        .arg(roff(name.toUpper()), AppVersionText(), Cli::tr("NAME"))
           + roff(name) + QStringLiteral(" \\- ") + roff(title) + u'\n';
}

QString optionItem(const OptionDef &o)
{
    // The short name, when there is one, comes first, as in "-q, --quiet", all in bold.
    QString head = QStringLiteral("\\fB") + roff(o.shortName.isEmpty() ? o.name : o.shortName + QStringLiteral(", ") + o.name)
                   + QStringLiteral("\\fR");
    if (!o.value.isEmpty())
        head += QStringLiteral(" \\fI") + roff(o.value) + QStringLiteral("\\fR");
    // Same default wording as PrintCommandHelp, so the manual and --help agree.
    const QString help = o.def.isEmpty() ? o.help : Cli::tr("%1 (default: %2)").arg(o.help, o.def);
    // .TP puts the head on its own line and indents the help beneath it.
    return QStringLiteral(".TP\n") + head + u'\n' + filled(help) + u'\n';
}

QString cliManual()
{
    QString m = header(kProgram, Cli::tr("import, keep and export the data packages of the shop assistants"));
    m += QStringLiteral(".SH %1\n").arg(Cli::tr("SYNOPSIS"));
    // The synopsis is written out by hand, not built from the declarations.
    m += QStringLiteral(".B ferrowind\\-cli\n[\\fB\\-\\-home\\fR \\fIDIR\\fR] [\\fB\\-\\-db\\fR \\fICONNECTION\\fR] "
                        "\\fICOMMAND\\fR [\\fIARGS\\fR...]\n.br\n.B ferrowind\\-cli\n\\fICOMMAND\\fR "
                        "\\fB\\-\\-help\\fR\n.br\n.B ferrowind\\-cli\n\\fB\\-h\\fR | \\fB\\-\\-help\\fR | "
                        "\\fB\\-V\\fR | \\fB\\-\\-version\\fR\n");
    m += QStringLiteral(".SH %1\n").arg(Cli::tr("DESCRIPTION")) + paragraph(ProgramDescription());
    m += QStringLiteral(".PP\n")
         + paragraph(Cli::tr("Exit status: 0 when the work is done, 1 when it failed, 2 for a usage error (nothing "
                             "is created then), 130 when Ctrl-C or SIGTERM stopped it."));
    // chopped(1) drops the last character of the global options help before it becomes a
    // paragraph.
    m += QStringLiteral(".SH %1\n").arg(Cli::tr("GLOBAL OPTIONS")) + paragraph(GlobalOptionsHelp().chopped(1));
    m += QStringLiteral(".SH %1\n").arg(Cli::tr("COMMANDS"));
    // Commands come in All()'s order, the same order as the program's command list.
    for (const CommandDef &c : CommandRegistry::Instance().All()) {
        // The same usage as CommandDef::Usage, without the program name.
        QString usage = c.name;
        if (!c.args.isEmpty())
            usage += u' ' + c.args;
        if (!c.options.isEmpty())
            usage += QStringLiteral(" [OPTIONS]");
        // The title is quoted so that a usage with spaces stays one argument to .SS.
        m += QStringLiteral(".SS \"") + roff(usage) + QStringLiteral("\"\n") + filled(c.summary) + u'\n';
        if (!c.description.isEmpty())
            m += QStringLiteral(".PP\n") + paragraph(c.description);
        for (const OptionDef &o : c.options)
            m += optionItem(o);
        // The example sits in an indented no-fill block, so it stays on one line as typed.
        m += QStringLiteral(".PP\n") + roff(Cli::tr("example:")) + QStringLiteral("\n.RS\n.nf\n") + roff(kProgram)
             + u' ' + roff(c.example) + QStringLiteral("\n.fi\n.RE\n");
    }
    m += QStringLiteral(".SH %1\n").arg(Cli::tr("ENVIRONMENT"));
    const QList<QPair<QString, QString>> environment{
        {QStringLiteral("FERROWIND_HOME"), Cli::tr("the application folder when --home is not given")},
        {QStringLiteral("FERROWIND_DB"), Cli::tr("the database when --db is not given")},
        {QStringLiteral("XDG_DATA_HOME"),
         Cli::tr("where the user's data folder lies (default ~/.local/share); the application folder is "
                 "ferrowind in it")},
        {QStringLiteral("LC_ALL, LC_MESSAGES, LANG"),
         Cli::tr("the first of them that is set chooses the language: Chinese for a Chinese locale (zh_*), "
                 "else English")},
        {QStringLiteral("PGPASSWORD"), Cli::tr("the password of a PostgreSQL server (or ~/.pgpass)")},
    };
    for (const auto &e : environment)
        m += QStringLiteral(".TP\n\\fB") + roff(e.first) + QStringLiteral("\\fR\n") + filled(e.second) + u'\n';
    m += QStringLiteral(".SH %1\n").arg(Cli::tr("FILES"));
    // Paths of the default layout, under the default XDG data folder.
    const QList<QPair<QString, QString>> files{
        {QStringLiteral("~/.local/share/ferrowind/Data2.db"), Cli::tr("the database (SQLite)")},
        {QStringLiteral("~/.local/share/ferrowind/images/"), Cli::tr("the picture store")},
        {QStringLiteral("~/.local/share/ferrowind/desc/"), Cli::tr("the description store")},
        {QStringLiteral("~/.local/share/ferrowind/settings/settings.ini"), Cli::tr("the settings")},
    };
    for (const auto &f : files)
        m += QStringLiteral(".TP\n\\fI") + roff(f.first) + QStringLiteral("\\fR\n") + filled(f.second) + u'\n';
    m += QStringLiteral(".SH %1\n").arg(Cli::tr("SEE ALSO")) + QStringLiteral("\\fBferrowind\\fR(1)\n");
    return m;
}

QString desktopManual()
{
    QString m = header(QStringLiteral("ferrowind"), Cli::tr("the desktop program of Ferrowind V"));
    m += QStringLiteral(".SH %1\n").arg(Cli::tr("SYNOPSIS"));
    m += QStringLiteral(".B ferrowind\n[\\fB\\-\\-home\\fR \\fIDIR\\fR] [\\fB\\-\\-db\\fR \\fICONNECTION\\fR] "
                        "[\\fB\\-\\-screenshot\\fR \\fIFILE.png\\fR] [\\fB\\-\\-screenshot\\-dialogs\\fR "
                        "\\fIDIR\\fR]\n.br\n.B ferrowind\n\\fB\\-h\\fR | \\fB\\-\\-help\\fR | \\fB\\-V\\fR | "
                        "\\fB\\-\\-version\\fR\n");
    // The help without its usage lines, which the synopsis gives.
    QString help = DesktopHelpText();
    // Everything up to and including the first blank line is dropped.
    help = help.mid(help.indexOf(QStringLiteral("\n\n")) + 2);
    m += QStringLiteral(".SH %1\n").arg(Cli::tr("DESCRIPTION")) + paragraph(help.trimmed());
    m += QStringLiteral(".SH %1\n").arg(Cli::tr("SEE ALSO")) + QStringLiteral("\\fBferrowind\\-cli\\fR(1)\n");
    return m;
}

// The values a word takes in the shell: the choices of an option, folders
// or files for a path, nothing for a number or a name.
QString completionOf(const QString &value)
{
    // A lower-case list such as "same|images|none" becomes the word list "same images none". This
    // is the same lower-case test choicesOf uses in the parser, so "ID|all" is not offered as
    // words.
    if (value.contains(u'|') && value == value.toLower())
        return QStringLiteral("COMPREPLY=($(compgen -W \"%1\" -- \"$cur\"))").arg(QString(value).replace(u'|', u' '));
    // Otherwise the placeholder decides: DIR completes folders, FILE, .csv or CONNECTION complete
    // files, and anything else, such as an ID, gets nothing.
    if (value.contains(QStringLiteral("DIR")))
        return QStringLiteral("COMPREPLY=($(compgen -d -- \"$cur\"))");
    if (value.contains(QStringLiteral("FILE")) || value.contains(QStringLiteral(".csv"))
        || value.contains(QStringLiteral("CONNECTION")))
        return QStringLiteral("COMPREPLY=($(compgen -f -- \"$cur\"))");
    return QStringLiteral("COMPREPLY=()");
}

QString bashCompletion()
{
    // --home and --db are the global options that take values. Every command's options with a
    // value are added, each name once.
    QStringList commands, valueOptions{QStringLiteral("--home"), QStringLiteral("--db")};
    for (const CommandDef &c : CommandRegistry::Instance().All()) {
        commands << c.name;
        for (const OptionDef &o : c.options)
            if (!o.value.isEmpty() && !valueOptions.contains(o.name))
                valueOptions << o.name;
    }
    QString s;
    QTextStream out(&s);
    // The script takes the command to be the first word that is not an option and counts the later
    // words in n, skipping the word after any option in valueOptions. That list spans all
    // commands, so an option taking a value in one command is skipped this way in every command.
    out << "# bash completion for ferrowind-cli: commands, options and the values of options,\n"
           "# made from the program's own declarations when it was built.\n"
           "_ferrowind_cli()\n{\n"
           "    local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
           "    local at=$((COMP_CWORD - 1))\n"
           "    # --name=value: bash splits at the '='.\n"
           "    if [[ $cur == \"=\" ]]; then cur=\"\"; fi\n"
           "    if [[ $prev == \"=\" ]]; then at=$((COMP_CWORD - 2)); prev=\"${COMP_WORDS[at]}\"; fi\n"
           "    # The command: the first word after the global options; n counts its\n"
           "    # arguments, leaving out options and their values.\n"
           "    local i cmd=\"\" n=0\n"
           "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
           "        case \"${COMP_WORDS[i]}\" in\n"
           "            "
        << valueOptions.join(u'|')
        << ")\n"
           "                if [[ ${COMP_WORDS[i+1]} == \"=\" ]]; then ((i += 2)); else ((i++)); fi ;;\n"
           "            -*|=) ;;\n"
           "            *) if [[ -z $cmd ]]; then cmd=\"${COMP_WORDS[i]}\"; else ((n++)); fi ;;\n"
           "        esac\n"
           "    done\n"
           "    if [[ -z $cmd ]]; then\n"
           "        case \"$prev\" in\n"
           "            --home) COMPREPLY=($(compgen -d -- \"$cur\")); return ;;\n"
           "            --db) COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n"
           "        esac\n"
           "        if [[ $cur == -* ]]; then\n"
           "            COMPREPLY=($(compgen -W \"--home --db -h --help -V --version\" -- \"$cur\"))\n"
           "        else\n"
           "            COMPREPLY=($(compgen -W \""
        << commands.join(u' ')
        << "\" -- \"$cur\"))\n"
           "        fi\n"
           "        return\n"
           "    fi\n"
           "    case \"$cmd\" in\n";
    // Each command gets its own branch: first the value of the previous option, then option names,
    // then the positional argument by its place n.
    for (const CommandDef &c : CommandRegistry::Instance().All()) {
        // -h and --help are offered for every command although no command declares them.
        QStringList names{QStringLiteral("-h"), QStringLiteral("--help")};
        out << "        " << c.name << ")\n            case \"$prev\" in\n";
        for (const OptionDef &o : c.options) {
            names << o.name;
            if (!o.shortName.isEmpty())
                names << o.shortName;
            // Only options with a value get a branch on $prev, so after a flag the word is
            // completed as an argument.
            if (!o.value.isEmpty())
                out << "                " << o.name << ") " << completionOf(o.value) << "; return ;;\n";
        }
        out << "            esac\n"
               "            if [[ $cur == -* ]]; then\n"
               "                COMPREPLY=($(compgen -W \""
            << names.join(u' ')
            << "\" -- \"$cur\"))\n"
               "                return\n"
               "            fi\n";
        // The arguments: the words of the usage, one after the other.
        const QStringList words = c.args.split(u' ', Qt::SkipEmptyParts);
        out << "            case $n in\n";
        for (qsizetype k = 0; k < words.size(); ++k) {
            QString word = words.at(k);
            // "[DIR]" becomes "DIR", so optional arguments are completed like required ones.
            word.remove(u'[').remove(u']');
            QString completion;
            // help takes command names at every position. category's first word and VIEW have
            // fixed word lists that the usage words do not carry.
            if (c.name == u"help")
                completion = QStringLiteral("COMPREPLY=($(compgen -W \"%1\" -- \"$cur\"))").arg(commands.join(u' '));
            else if (c.name == u"category" && k == 0)
                completion = QStringLiteral("COMPREPLY=($(compgen -W \"add rename copy delete clear\" -- \"$cur\"))");
            else if (word == u"VIEW")
                completion = QStringLiteral("COMPREPLY=($(compgen -W \"generic taobao4 paipai\" -- \"$cur\"))");
            else
                completion = completionOf(word);
            out << "                " << k << ") " << completion << " ;;\n";
        }
        // Words past the usage get nothing.
        out << "                *) COMPREPLY=() ;;\n"
               "            esac\n"
               "            ;;\n";
    }
    // -o filenames lets bash treat the completed words as file names, and bashdefault falls back
    // to bash's own completion when COMPREPLY is empty.
    out << "    esac\n"
           "}\n"
           "complete -o filenames -o bashdefault -F _ferrowind_cli ferrowind-cli\n";
    // Flushed so the stream has written everything into s before it is returned.
    out.flush();
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Installed before any text is built, so every Cli::tr call returns the locale's language.
    Language::Install(app);
    const QStringList args = app.arguments().mid(1);
    // Exactly a kind and an output path; anything else is a usage error with status 2.
    if (args.size() != 2) {
        std::fputs("usage: ferrowind-cli-docs man-cli|man-desktop|completion OUT\n", stderr);
        return 2;
    }
    QString text;
    if (args.at(0) == u"man-cli")
        text = cliManual();
    else if (args.at(0) == u"man-desktop")
        text = desktopManual();
    else if (args.at(0) == u"completion")
        text = bashCompletion();
    else {
        std::fprintf(stderr, "ferrowind-cli-docs: unknown kind %s\n", qPrintable(args.at(0)));
        return 2;
    }
    QFile f(args.at(1));
    // Failing to open or to write gives status 1. The file is truncated on open, so a rerun
    // replaces the old output.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "ferrowind-cli-docs: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
