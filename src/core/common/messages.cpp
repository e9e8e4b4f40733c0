#include "common/messages.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

QString SupportContactBlock()
{
    return kCrLf + kCrLf + QStringLiteral("技术支持：请在 Ferrowind V 的问题反馈页面留言，并附上以上错误信息。")
           + kCrLf + kCrLf + QStringLiteral("反馈时请说明您的操作步骤和所用数据包的来源，我们会尽快答复。");
}

QString FatalErrorText(const QString &prefix, const QString &error)
{
    return prefix + kCrLf + error + kCrLf + kCrLf
           + QStringLiteral("选择“是”：将退出程序，同时可查看该错误的相关解决方法；") + kCrLf
           + QStringLiteral("选择“否”：将退出程序。") + kCrLf + kCrLf
           + QStringLiteral("请尝试我们提供的解决方法处理一下，再重新打开软件，如果仍然无法运行，请联系我们协助解决！")
           + SupportContactBlock();
}

QString RestartErrorText(const QString &prefix, const QString &error)
{
    return prefix + kCrLf + error + kCrLf + kCrLf
           + QStringLiteral("请重新打开软件，如果仍然出现该问题，请联系我们协助解决！")
           + SupportContactBlock();
}
