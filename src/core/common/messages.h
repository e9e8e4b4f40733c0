#pragma once
#include <QString>

// Failure texts shown when the program cannot go on. Both end with the
// support-contact block.

// Start-up failure: the seller may open the help page or just quit.
QString FatalErrorText(const QString &prefix, const QString &error);

// Failure after which the program should be restarted.
QString RestartErrorText(const QString &prefix, const QString &error);

// The two lines of contact details, preceded by an empty line.
QString SupportContactBlock();

// The sentence that asks the seller to retry and then contact us.
inline const QString kRetryContactSentence =
    QStringLiteral("请重试该功能，如果仍然出现该问题，请联系我们协助解决！");
