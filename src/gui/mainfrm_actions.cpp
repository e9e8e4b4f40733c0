// The main window's action table: every action with its caption, hint, key
// and effect, in list order.
#include <QAction>
#include <QKeySequence>
#include <QRegularExpression>

#include "common/onlineservices.h"
#include "mainfrm.h"

namespace {

struct ActionDef {
    const char *name;
    const char16_t *caption;
    const char16_t *hint; // empty: the caption without its accelerator
    const char *key;      // empty: none
    bool enabled;
    void (*run)(TMainFrm &); // null: nothing of its own (menu headers, unavailable entries)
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
    using OnlineServices::Page;
    static const ActionDef table[] = {
        {"actCatAdd", u"添加(&A)", u"添加分类", "Alt+A", true, [](TMainFrm &w) { w.CatAdd(); }},
        {"ActCatEdit", u"修改(&E)", u"修改分类", "Alt+E", true, [](TMainFrm &w) { w.CatEdit(); }},
        {"ActCatCopy", u"复制(&C)", u"复制分类", "Alt+C", true, [](TMainFrm &w) { w.CatCopy(); }},
        {"ActCatDel", u"删除(&D)", u"删除分类", "Alt+D", true, [](TMainFrm &w) { w.CatDel(); }},
        {"actExportDat", u"导出数据(&D)", u"", "Ctrl+D", true, [](TMainFrm &w) { w.OpenExportDialog(); }},
        {"actImportTB", u"导入淘宝CSV文件(&B)", u"", "Ctrl+B", true, [](TMainFrm &w) { w.OpenImportDialog(1); }},
        {"actImportPP", u"导入拍拍CSV文件(&P)", u"", "Ctrl+P", true, [](TMainFrm &w) { w.OpenImportDialog(3); }},
        {"actImportYA", u"导入有啊CSV文件(&Y)", u"", "", false, [](TMainFrm &w) { w.OpenImportDialog(4); }},
        {"actSelectAll", u"全选(&A)", u"", "Ctrl+A", true, [](TMainFrm &w) { w.SelectAll(); }},
        {"actCheck", u"勾选(&O)", u"", "Ctrl+O", true, [](TMainFrm &w) { w.ApplyCheckMode(CheckMode::Check); }},
        {"actCanCheck", u"取消勾选(&U)", u"", "Ctrl+U", true,
         [](TMainFrm &w) { w.ApplyCheckMode(CheckMode::Uncheck); }},
        {"actRevCheck", u"反向勾选(&U)", u"", "Space", true, [](TMainFrm &w) { w.ApplyCheckMode(CheckMode::Toggle); }},
        {"actCanAllCheck", u"取消所有勾选(&I)", u"", "Ctrl+I", true, [](TMainFrm &w) { w.UncheckAll(); }},
        {"ActCatChild", u"添加子分类(&Z)", u"添加子分类", "Alt+Z", true, [](TMainFrm &w) { w.CatChild(); }},
        {"actExit", u"&X退出", u"", "", true, [](TMainFrm &w) { w.close(); }},
        {"actMini", u"&M最小化", u"", "", true, [](TMainFrm &w) { w.MinimizeToTray(); }},
        {"ActSetDb", u"数据库配置(&S)", u"", "Ctrl+S", true, [](TMainFrm &w) { w.OpenDatabaseSettings(); }},
        {"ActAbout", u"关于(&A)...", u"", "", true, [](TMainFrm &w) { w.showAbout(); }},
        {"ActSysExit", u"退出(&X)", u"", "Ctrl+X", true, [](TMainFrm &w) { w.close(); }},
        {"actRefreshData", u"&R刷新数据", u"", "", true, [](TMainFrm &w) { w.RefreshData(); }},
        {"actBrowseTB", u"浏览淘宝数据(&L)", u"", "Ctrl+L", true,
         [](TMainFrm &w) { w.BrowseAsFormat(BrowseFormat::Taobao); }},
        {"actBrowsePP", u"浏览拍拍数据(&R)", u"", "Ctrl+R", true,
         [](TMainFrm &w) { w.BrowseAsFormat(BrowseFormat::Paipai); }},
        {"actBrowseBase", u"浏览通用数据格式(&U)", u"", "", true,
         [](TMainFrm &w) { w.BrowseAsFormat(BrowseFormat::Generic); }},
        {"ActHelp", u"使用帮助(&H)", u"", "", true, [](TMainFrm &w) { w.openPage(Page::Help); }},
        {"ActUpdate", u"软件升级(&C)", u"", "", true, [](TMainFrm &w) { w.openPage(Page::Update); }},
        {"ActShop", u"购买软件(&B)", u"", "", true, [](TMainFrm &w) { w.openPage(Page::Shop); }},
        {"ActWebsite", u"访问Quorvin网站", u"", "", true, [](TMainFrm &w) { w.openPage(Page::Website); }},
        {"ActCatClear", u"清空数据(&Q)", u"清空数据", "Alt+Q", true, [](TMainFrm &w) { w.CatClear(); }},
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
        {"btnDelete", u"&D删除", u"删除选中的数据", "", true, [](TMainFrm &w) { w.DeleteSelectedItems(); }},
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
            connect(a, &QAction::triggered, this, [this, run = d.run] { run(*this); });
        actions_.insert(name, a);
        if (!name.startsWith(QStringLiteral("actSys")) && name != u"actOper" && name != u"actRedact"
            && name != u"actView" && name != u"actMenuHelp")
            addAction(a); // the keys work whether or not a menu shows the action
    }
}

QAction *TMainFrm::Action(const QString &name) const { return actions_.value(name); }
