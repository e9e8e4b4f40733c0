#include "export/exporttexts.h"

#include "common/messages.h"

QString ExistingFileQuestion()
{
    return QStringLiteral(
        "当前文件已经存在，导出将重写或者合并该文件！\r\n"
        "下载之前，建议将该文件转移到其它位置或者重命名该名件。\r\n\r\n"
        "选择“是”：将重写已有文件，该文件原有内容将丢失。\r\n"
        "选择“否”：将合并已有文件，数据将会追加到该文件末尾。\r\n"
        "选择“取消”：暂时退出不下载。");
}

QString ExportFailedText(const QString &message)
{
    return QStringLiteral("导出失败，原因：") + message + QStringLiteral("\r\n\r\n\r\n")
           + kRetryContactSentence + SupportContactBlock();
}
