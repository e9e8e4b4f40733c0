/*
 * Builds every export message from fixed phrases passed through Core::tr, splicing in the caller's
 * values with arg() or plain concatenation. Multi-line texts join their pieces with kCrLf. The
 * failure texts end with the retry sentence and the support block from common/messages.h, and the
 * with-reason variants hand their text to WithReasonText.
 */
#include "export/exporttexts.h"

namespace {
// One shared CR LF pair, so every multi-line message breaks its lines the same way whatever the
// platform.
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

QString ChooseCategoryFirstText() { return Core::tr("请先选择导出哪个分类..."); }
QString EnterExportPathFirstText() { return Core::tr("请先输入导出文件完整路径！"); }
QString ExportSucceededOpenText() { return Core::tr("导出成功，是否打开查看导出文件？"); }
QString ChooseExportFolderFirstText() { return Core::tr("请先选择导出目录！"); }
QString NoDataToExportText() { return Core::tr("没有数据可以导出，请重新选择！"); }

QString UnfinishedImportText(const QString &categoryName)
{
    return Core::tr("分类【%1】的导入没有完成，不能导出！").arg(categoryName);
}

QString NoPlannedFilesText()
{
    return Core::tr("当前没有CSV文件可导出，请先按上面的步骤操作，点击“查询导出文件”之后，表格里面有记录才可以导出！");
}

// The reason is concatenated outside tr(), so only the fixed prefix is translated.
QString PlanFailedText(const QString &reason) { return Core::tr("查询导出文件失败，原因：") + reason; }

QString ExistingFileQuestion()
{
    // Each sentence is its own tr() entry. The breaks, including the blank line after the second
    // sentence, are added here, so a translation cannot change them.
    return Core::tr("当前文件已经存在，导出将重写或者合并该文件！") + kCrLf
           + Core::tr("下载之前，建议将该文件转移到其它位置或者重命名该名件。") + kCrLf + kCrLf
           + Core::tr("选择“是”：将重写已有文件，该文件原有内容将丢失。") + kCrLf
           + Core::tr("选择“否”：将合并已有文件，数据将会追加到该文件末尾。") + kCrLf
           + Core::tr("选择“取消”：暂时退出不下载。");
}

QString ExportFailedText(const QString &message)
{
    return Core::tr("导出失败，原因：") + message + kCrLf + kCrLf + kCrLf + RetryContactSentence()
           + SupportContactBlock();
}

QString PlannedFileExistsQuestion(const QString &path)
{
    return Core::tr("将要导出的文件：") + kCrLf + path + kCrLf + kCrLf
           + Core::tr("已经存在，导出时是否重写、合并还是忽略该文件？") + kCrLf + kCrLf
           + Core::tr("选择“全部”将对所有已存在的文件执行同样的操作。") + kCrLf + kCrLf
           + Core::tr("导出之前，建议将已存在的文件转移到其它位置或者重命名文件。");
}

QString PlannedFileFailedQuestion(const QString &message)
{
    return Core::tr("导出失败，原因：") + message + kCrLf + kCrLf + Core::tr("是否继续导出？") + kCrLf + kCrLf
           + kCrLf + RetryContactSentence() + SupportContactBlock();
}

QString PlannedFileProgressText(int number, int count, const QString &path)
{
    // The chained arg() calls fill %1 and then %2. Number 3 of 10 gives 当前/总数：3/10, and the path
    // follows the break outside tr().
    return Core::tr("正在导出文件(当前/总数：%1/%2):").arg(number).arg(count) + kCrLf + path;
}

QString OpenWriteFileFailedText() { return Core::tr("打开写入文件失败！"); }

QString OpenWriteFileFailedText(const QString &reason) { return WithReasonText(OpenWriteFileFailedText(), reason); }

QString WriteFileFailedText() { return Core::tr("写入文件失败！"); }
QString WriteFileFailedText(const QString &reason) { return WithReasonText(WriteFileFailedText(), reason); }
QString WriteSizeMismatchText() { return Core::tr("写入文件大小不符！"); }
QString LinkNotWrittenText() { return Core::tr("文件是一个符号链接，不会通过它写入"); }
QString FileBeingWrittenText() { return Core::tr("文件正由另一个导出写入"); }
QString FileExistsText() { return Core::tr("文件已存在"); }
QString FileReplacedMeanwhileText() { return Core::tr("文件在导出期间被另一个程序替换或删除"); }

QString MergeTargetMismatchText(const QString &path, int layoutKind)
{
    // The two-argument arg() substitutes in one pass, so a %2 inside the path is left as it is.
    return Core::tr("已经存在的文件【%1】不是%2的数据文件，不能把记录合并到它后面；文件没有改动。")
        .arg(path, LayoutNameText(layoutKind));
}

QString UnknownLayoutText(int layoutKind) { return Core::tr("未知的导出格式：%1").arg(layoutKind); }
QString RecordPrefixText(qint64 record) { return Core::tr("第%1条记录：").arg(record); }
QString DescriptionFileTooLargeToExportText(qint64 record, const QString &path, qint64 bytes)
{
    return RecordPrefixText(record) + Core::tr("描述文件【%1】超过16MB（%2字节），不能导出").arg(path).arg(bytes);
}
