// The main window's action table: every action with its caption, hint, key
// and effect, in list order.
#include <QAction>
#include <QKeySequence>
#include <QRegularExpression>

#include "mainfrm.h"
#include "itemgridview.h"

using DoAccess::GridQuery;

namespace {

struct ActionDef {
    const char *name;
    const char16_t *caption;
    const char16_t *hint; // empty: the caption without its accelerator
    const char *key;      // empty: none
    bool enabled;
    void (TMainFrm::*run)();
};

// The caption without "(&X)", "&" or "...": the hint of an action that has
// no hint of its own.
QString plainCaption(QString caption)
{
    static const QRegularExpression accel(QStringLiteral("\\(&.\\)"));
    caption.remove(accel);
    caption.remove(u'&');
    caption.remove(QStringLiteral("..."));
    return caption.trimmed();
}

} // namespace

void TMainFrm::buildActions()
{
    // Two keys are declared by two actions each. Ctrl+S goes to the database
    // settings (the Youa import it shares the key with is never available;
    // it keeps its menu accelerator Y). Ctrl+U goes to "取消勾选(&U)", beside
    // Ctrl+O "勾选(&O)"; "浏览通用数据格式(&U)" is reached with Alt+V, U.
    static const ActionDef table[] = {
        {"actCatAdd", u"添加(&A)", u"添加分类", "Alt+A", true, &TMainFrm::CatAdd},
        {"ActCatEdit", u"修改(&E)", u"修改分类", "Alt+E", true, &TMainFrm::CatEdit},
        {"ActCatCopy", u"复制(&C)", u"复制分类", "Alt+C", true, &TMainFrm::CatCopy},
        {"ActCatDel", u"删除(&D)", u"删除分类", "Alt+D", true, &TMainFrm::CatDel},
        {"actExportDat", u"导出数据(&D)", u"", "Ctrl+D", true, &TMainFrm::OpenExportDialog},
        {"actImportTB", u"导入淘宝CSV文件(&B)", u"", "Ctrl+B", true, nullptr},
        {"actImportPP", u"导入拍拍CSV文件(&P)", u"", "Ctrl+P", true, nullptr},
        {"actImportYA", u"导入有啊CSV文件(&Y)", u"", "", false, nullptr},
        {"actSelectAll", u"全选(&A)", u"", "Ctrl+A", true, &TMainFrm::SelectAll},
        {"actCheck", u"勾选(&O)", u"", "Ctrl+O", true, nullptr},
        {"actCanCheck", u"取消勾选(&U)", u"", "Ctrl+U", true, nullptr},
        {"actRevCheck", u"反向勾选(&U)", u"", "Space", true, nullptr},
        {"actCanAllCheck", u"取消所有勾选(&I)", u"", "Ctrl+I", true, &TMainFrm::UncheckAll},
        {"ActCatChild", u"添加子分类(&Z)", u"添加子分类", "Alt+Z", true, &TMainFrm::CatChild},
        {"actExit", u"&X退出", u"", "", true, nullptr},
        {"actMini", u"&M最小化", u"", "", true, &TMainFrm::MinimizeToTray},
        {"ActSetDb", u"数据库配置(&S)", u"", "Ctrl+S", true, &TMainFrm::OpenDatabaseSettings},
        {"ActAbout", u"关于(&A)...", u"", "", true, &TMainFrm::showAbout},
        {"ActSysExit", u"退出(&X)", u"", "Ctrl+X", true, nullptr},
        {"actRefreshData", u"&R刷新数据", u"", "", true, &TMainFrm::RefreshData},
        {"actBrowseTB", u"浏览淘宝数据(&L)", u"", "Ctrl+L", true, nullptr},
        {"actBrowsePP", u"浏览拍拍数据(&R)", u"", "Ctrl+R", true, nullptr},
        {"actBrowseBase", u"浏览通用数据格式(&U)", u"", "", true, nullptr},
        {"ActHelp", u"使用帮助(&H)", u"", "", true, nullptr},
        {"ActUpdate", u"软件升级(&C)", u"", "", true, nullptr},
        {"ActShop", u"购买软件(&B)", u"", "", true, nullptr},
        {"ActWebsite", u"访问Quorvin网站", u"", "", true, nullptr},
        {"ActCatClear", u"清空数据(&Q)", u"清空数据", "Alt+Q", true, &TMainFrm::CatClear},
        // Menu headers: they only open their menus.
        {"actSys", u"系统(&S)", u"", "", true, nullptr},
        {"actOper", u"操作(&O)", u"", "", true, nullptr},
        {"actRedact", u"编辑(&E)", u"", "", true, nullptr},
        {"actView", u"视图(&V)", u"", "", true, nullptr},
        {"actMenuHelp", u"帮助(&H)", u"", "", true, nullptr},
        // Present, never available.
        {"actBrowseYA", u"浏览有啊数据(&Y)", u"", "", false, nullptr},
        {"actImportES", u"导入EcShop数据文件(&E)", u"", "", false, nullptr},
        // The toolbar button "&D删除": delete the selected items.
        {"btnDelete", u"&D删除", u"删除选中的数据", "", true, &TMainFrm::DeleteSelectedItems},
    };
    for (const ActionDef &d : table) {
        auto *a = new QAction(QString::fromUtf16(d.caption), this);
        const QString name = QString::fromLatin1(d.name);
        a->setObjectName(name);
        const QString hint = QString::fromUtf16(d.hint).isEmpty() ? plainCaption(a->text())
                                                                 : QString::fromUtf16(d.hint);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        if (*d.key)
            a->setShortcut(QKeySequence(QString::fromLatin1(d.key)));
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(d.enabled);
        if (d.run)
            connect(a, &QAction::triggered, this, [this, run = d.run] { (this->*run)(); });
        actions_.insert(name, a);
        actionList_ << a;
        if (!name.startsWith(QStringLiteral("actSys")) && name != u"actOper" && name != u"actRedact"
            && name != u"actView" && name != u"actMenuHelp")
            addAction(a); // the keys work whether or not a menu shows the action
    }
    const auto on = [this](const char *name, auto &&f) {
        connect(actions_.value(QString::fromLatin1(name)), &QAction::triggered, this, f);
    };
    on("actImportTB", [this] { OpenImportDialog(TableKind::Taobao4); });
    on("actImportPP", [this] { OpenImportDialog(TableKind::Paipai); });
    on("actImportYA", [this] { OpenImportDialog(TableKind::Youa); });
    on("actCheck", [this] { ApplyCheckMode(0); });
    on("actCanCheck", [this] { ApplyCheckMode(2); });
    on("actRevCheck", [this] { ApplyCheckMode(1); });
    on("actExit", [this] { close(); });
    on("ActSysExit", [this] { close(); });
    on("actBrowseTB", [this] { BrowseAsFormat(TableKind::Taobao4, 2, Level(GridQuery::Baby)); });
    on("actBrowsePP", [this] { BrowseAsFormat(TableKind::Paipai, 3, Level(GridQuery::PP)); });
    on("actBrowseBase", [this] { BrowseAsFormat(TableKind::Generic, 1, Level(GridQuery::Base)); });
    on("ActHelp", [this] { openPage(0); });
    on("ActUpdate", [this] { openPage(1); });
    on("ActShop", [this] { openPage(2); });
    on("ActWebsite", [this] { openPage(3); });
}

QAction *TMainFrm::Action(const QString &name) const { return actions_.value(name); }
