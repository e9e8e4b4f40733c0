#pragma once
#include <QString>

#include "common/messages.h"

// Every text of the export that a person reads, in one place (the rest of
// the core's texts are in common/messages.h), through Qt's translation
// functions in the context "Core". The desktop application and the command
// line both show them.

QString ChooseCategoryFirstText();   // "请先选择导出哪个分类..."
QString EnterExportPathFirstText();  // "请先输入导出文件完整路径！"
QString ExportSucceededOpenText();   // "导出成功，是否打开查看导出文件？"
QString ChooseExportFolderFirstText(); // "请先选择导出目录！"
QString NoDataToExportText();        // "没有数据可以导出，请重新选择！"
// "分类【name】的导入没有完成，不能导出！"
QString UnfinishedImportText(const QString &categoryName);
QString NoPlannedFilesText();        // "当前没有CSV文件可导出，…"
// "查询导出文件失败，原因：" + reason.
QString PlanFailedText(const QString &reason);

// The question asked when the file of a single export exists.
QString ExistingFileQuestion();
// "导出失败，原因：" + message, three line breaks, the retry sentence and
// the support-contact block.
QString ExportFailedText(const QString &message);
// The memo text of the file-exists dialog of the multi-category run.
QString PlannedFileExistsQuestion(const QString &path);
// The question after a failed file: "导出失败，原因：" + message, an empty
// line, "是否继续导出？", two empty lines, the retry sentence and the
// support-contact block.
QString PlannedFileFailedQuestion(const QString &message);
// The upper label after a file of the multi-category run.
QString PlannedFileProgressText(int number, int count, const QString &path);

// Writing the file.
QString OpenWriteFileFailedText();  // "打开写入文件失败！"
QString OpenWriteFileFailedText(const QString &reason); // ... + "原因：" + reason
QString WriteFileFailedText();      // "写入文件失败！"
QString WriteFileFailedText(const QString &reason);     // ... + "原因：" + reason
QString WriteSizeMismatchText();    // "写入文件大小不符！"
QString LinkNotWrittenText();       // the file's name is a symbolic link
QString FileBeingWrittenText();     // another export writes the file
QString FileExistsText();           // "文件已存在"
QString FileReplacedMeanwhileText(); // another program replaced or removed the file during the export
QString MergeTargetMismatchText(const QString &path, int layoutKind);
QString UnknownLayoutText(int layoutKind);
// "第N条记录：" before what went wrong with that record.
QString RecordPrefixText(qint64 record);
// A description file beyond the limit of 16 MB, in the record that names it.
QString DescriptionFileTooLargeToExportText(qint64 record, const QString &path, qint64 bytes);
