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
    const char *caption;  // both translated in the context TMainFrm
    const char *hint;     // empty: the caption without its accelerator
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
    // Every key reaches one action. Ctrl+S goes to the database settings
    // (the Youa import, never available, keeps its menu letter Y). Ctrl+U
    // goes to "取消勾选(&U)", beside Ctrl+O "勾选(&O)"; "浏览通用数据格式(&U)"
    // is reached with Alt+V, U. The letters are unique in the window: the
    // menus take S, O, E, V and H, the category bar A, R, Z, C, D and Q (a
    // category is renamed with Alt+R, Alt+E opening the menu "编辑(&E)"),
    // and in the menu "编辑(&E)" "反向勾选(&R)" no longer shares U.
    using OnlineServices::Page;
    static const ActionDef table[] = {
        {"actCatAdd", QT_TR_NOOP("添加(&A)"), QT_TR_NOOP("添加分类"), "Alt+A", true, [](TMainFrm &w) { w.CatAdd(); }},
        {"ActCatEdit", QT_TR_NOOP("修改(&R)"), QT_TR_NOOP("修改分类"), "Alt+R", true, [](TMainFrm &w) { w.CatEdit(); }},
        {"ActCatCopy", QT_TR_NOOP("复制(&C)"), QT_TR_NOOP("复制分类"), "Alt+C", true, [](TMainFrm &w) { w.CatCopy(); }},
        {"ActCatDel", QT_TR_NOOP("删除(&D)"), QT_TR_NOOP("删除分类"), "Alt+D", true, [](TMainFrm &w) { w.CatDel(); }},
        {"actExportDat", QT_TR_NOOP("导出数据(&D)"), "", "Ctrl+D", true, [](TMainFrm &w) { w.OpenExportDialog(); }},
        {"actImportTB", QT_TR_NOOP("导入淘宝CSV文件(&B)"), "", "Ctrl+B", true,
         [](TMainFrm &w) { w.OpenImportDialog(TableKind::Taobao4); }},
        {"actImportPP", QT_TR_NOOP("导入拍拍CSV文件(&P)"), "", "Ctrl+P", true,
         [](TMainFrm &w) { w.OpenImportDialog(TableKind::Paipai); }},
        {"actImportYA", QT_TR_NOOP("导入有啊CSV文件(&Y)"), "", "", false, [](TMainFrm &w) { w.OpenImportDialog(TableKind::Youa); }},
        {"actSelectAll", QT_TR_NOOP("全选(&A)"), "", "Ctrl+A", true, [](TMainFrm &w) { w.SelectAll(); }},
        {"actCheck", QT_TR_NOOP("勾选(&O)"), "", "Ctrl+O", true,
         [](TMainFrm &w) { w.ApplyCheckMode(CheckMode::Check); }},
        {"actCanCheck", QT_TR_NOOP("取消勾选(&U)"), "", "Ctrl+U", true,
         [](TMainFrm &w) { w.ApplyCheckMode(CheckMode::Uncheck); }},
        {"actRevCheck", QT_TR_NOOP("反向勾选(&R)"), "", "Space", true,
         [](TMainFrm &w) { w.ApplyCheckMode(CheckMode::Toggle); }},
        {"actCanAllCheck", QT_TR_NOOP("取消所有勾选(&I)"), "", "Ctrl+I", true, [](TMainFrm &w) { w.UncheckAll(); }},
        {"actBatchEdit", QT_TR_NOOP("批量修改(&M)..."), QT_TR_NOOP("修改勾选的或全部宝贝的价格、数量和名称"), "", true,
         [](TMainFrm &w) { w.OpenBatchEditDialog(); }},
        {"actUndoBatchEdit", QT_TR_NOOP("撤销批量修改(&Z)"), "", "", false, [](TMainFrm &w) { w.UndoLastBatchEdit(); }},
        {"ActCatChild", QT_TR_NOOP("添加子分类(&Z)"), QT_TR_NOOP("添加子分类"), "Alt+Z", true,
         [](TMainFrm &w) { w.CatChild(); }},
        {"actExit", QT_TR_NOOP("&X退出"), "", "", true, [](TMainFrm &w) { w.close(); }},
        {"actMini", QT_TR_NOOP("&M最小化"), "", "", true, [](TMainFrm &w) { w.MinimizeToTray(); }},
        {"ActSetDb", QT_TR_NOOP("数据库配置(&S)"), "", "Ctrl+S", true, [](TMainFrm &w) { w.OpenDatabaseSettings(); }},
        {"ActAbout", QT_TR_NOOP("关于(&A)..."), "", "", true, [](TMainFrm &w) { w.showAbout(); }},
        {"ActSysExit", QT_TR_NOOP("退出(&X)"), "", "Ctrl+X", true, [](TMainFrm &w) { w.close(); }},
        {"actRefreshData", QT_TR_NOOP("&R刷新数据"), "", "", true, [](TMainFrm &w) { w.RefreshData(); }},
        {"actBrowseTB", QT_TR_NOOP("浏览淘宝数据(&L)"), "", "Ctrl+L", true,
         [](TMainFrm &w) { w.BrowseAsFormat(BrowseFormat::Taobao); }},
        {"actBrowsePP", QT_TR_NOOP("浏览拍拍数据(&R)"), "", "Ctrl+R", true,
         [](TMainFrm &w) { w.BrowseAsFormat(BrowseFormat::Paipai); }},
        {"actBrowseBase", QT_TR_NOOP("浏览通用数据格式(&U)"), "", "", true,
         [](TMainFrm &w) { w.BrowseAsFormat(BrowseFormat::Generic); }},
        {"ActHelp", QT_TR_NOOP("使用帮助(&H)"), "", "", true, [](TMainFrm &w) { w.openPage(Page::Help); }},
        {"ActUpdate", QT_TR_NOOP("软件升级(&C)"), "", "", true, [](TMainFrm &w) { w.openPage(Page::Update); }},
        {"ActShop", QT_TR_NOOP("购买软件(&B)"), "", "", true, [](TMainFrm &w) { w.openPage(Page::Shop); }},
        {"ActWebsite", QT_TR_NOOP("访问Quorvin网站"), "", "", true, [](TMainFrm &w) { w.openPage(Page::Website); }},
        {"ActCatClear", QT_TR_NOOP("清空数据(&Q)"), QT_TR_NOOP("清空数据"), "Alt+Q", true,
         [](TMainFrm &w) { w.CatClear(); }},
        // Menu headers: they only open their menus.
        {"actSys", QT_TR_NOOP("系统(&S)"), "", "", true, nullptr},
        {"actOper", QT_TR_NOOP("操作(&O)"), "", "", true, nullptr},
        {"actRedact", QT_TR_NOOP("编辑(&E)"), "", "", true, nullptr},
        {"actView", QT_TR_NOOP("视图(&V)"), "", "", true, nullptr},
        {"actMenuHelp", QT_TR_NOOP("帮助(&H)"), "", "", true, nullptr},
        // Present, never available.
        {"actBrowseYA", QT_TR_NOOP("浏览有啊数据(&Y)"), "", "", false, nullptr},
        {"actImportES", QT_TR_NOOP("导入EcShop数据文件(&E)"), "", "", false, nullptr},
        // The toolbar button "&D删除": delete the selected items.
        {"btnDelete", QT_TR_NOOP("&D删除"), QT_TR_NOOP("删除选中的数据"), "", true,
         [](TMainFrm &w) { w.DeleteSelectedItems(); }},
    };
    for (const ActionDef &d : table) {
        auto *a = new QAction(tr(d.caption), this);
        const QString name = QString::fromLatin1(d.name);
        a->setObjectName(name);
        const QString hint = *d.hint ? tr(d.hint) : plainCaption(a->text());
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
