#pragma once
#include <QString>

// Texts of the export that the desktop application and the command line
// both show.

inline const QString kChooseCategoryFirst = QStringLiteral("请先选择导出哪个分类...");
inline const QString kEnterExportPathFirst = QStringLiteral("请先输入导出文件完整路径！");
inline const QString kExportSucceededOpen = QStringLiteral("导出成功，是否打开查看导出文件？");

// The question asked when the file of a single export exists.
QString ExistingFileQuestion();

// "导出失败，原因：" + message, three line breaks, the retry sentence and
// the support-contact block.
QString ExportFailedText(const QString &message);
