#include "clitext.h"

#include <QRegularExpression>
#include <QStringList>

#include "common/messages.h"
#include "export/exportplannedfiles.h"
#include "import/importrun.h"

namespace {

// The advice a failure text puts after its reason: taken from the texts
// themselves, so that it is found whatever it says.
QString adviceOf(const QString &wholeText)
{
    QString advice = wholeText;
    advice.remove(SupportContactBlock());
    while (advice.startsWith(QStringLiteral("\r\n")))
        advice.remove(0, 2);
    while (advice.endsWith(QStringLiteral("\r\n")))
        advice.chop(2);
    return advice;
}

// A refusal that points to a dialog's steps keeps its first part.
QString firstPart(const QString &text)
{
    return text.left(text.indexOf(u'，'));
}

} // namespace

QString CliText(const QString &message)
{
    static const QStringList advice = {
        adviceOf(FatalErrorText(QString(), QString())),
        adviceOf(RestartErrorText(QString(), QString())),
    };
    QString text = message;
    for (const QString &steps : {EmptyImportPlanText(), NoPlannedFilesText()})
        if (text.startsWith(steps))
            text.replace(0, steps.size(), firstPart(steps));
    text.remove(SupportContactBlock());
    for (const QString &a : advice)
        text.remove(a);
    text.remove(RetryContactSentence());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    static const QRegularExpression blankLines(QStringLiteral("\n{3,}"));
    text.replace(blankLines, QStringLiteral("\n\n"));
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QString NoSuchCategoryText(int cID)
{
    return Cli::tr("category %1 does not exist (see 'ferrowind-cli categories')").arg(cID);
}

QString YesNoText(bool yes) { return yes ? Cli::tr("yes") : Cli::tr("no"); }

QString ItemsText(qint64 n) { return Cli::tr("%n item(s)", nullptr, int(n)); }
