#pragma once
#include <QString>

// A message of the system as the command line shows it: its own Chinese
// text, without the sentences that only make sense in a window (what the
// Yes and No buttons of a start-up failure do, the "查询导入文件" /
// "查询导出文件" steps of the dialogs), the sentence asking to retry and
// contact support, and the support-contact block. Line breaks become plain
// LF; runs of empty lines shrink to one. The command line's own texts pass
// unchanged.
QString CliText(const QString &message);
