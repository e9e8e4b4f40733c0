// The category actions: add, add a child, rename, copy, delete, empty.
#include <QLineEdit>
#include <QLocale>
#include <QTreeWidget>

#include <memory>

#include "categorytree.h"
#include "database/category_records.h"
#include "database/doaccess_category.h"
#include "database/doaccess_cleanup.h"
#include "database/tdm.h"
#include "editcatfrm.h"
#include "mainfrm.h"
#include "prompt.h"

namespace {

// The name dialog, created for one use (a top-level window of its own).
// Returns the trimmed name, or a null text on cancel.
QString askName(const QString &caption, const TCategory *forRename = nullptr)
{
    auto dialog = std::make_unique<TEditCatFrm>();
    dialog->setWindowTitle(caption);
    if (forRename)
        dialog->SetCategory(forRename->cName, forRename->cImPath);
    if (Prompts().Exec(*dialog) != Prompt::AnswerAccepted)
        return QString();
    return dialog->Name();
}

} // namespace

// While a category action writes, the grid statements are let go; the
// active view is read again afterwards.
class TMainFrm::ReadsReleased {
public:
    explicit ReadsReleased(TMainFrm &w) : w_(w), key_(w.CurrentKeyValue()) { w_.releaseReads(); }
    ~ReadsReleased()
    {
        try {
            if (!w_.SelectedCategory())
                w_.OpenItemQueries(0);
            else
                w_.RefreshItemQueries(key_);
        } catch (const DbError &e) {
            w_.itemActionFailed(e.message());
        }
    }

private:
    TMainFrm &w_;
    QVariant key_;
};

void TMainFrm::CatAdd()
{
    const QString name = askName(tr("添加数据分类"));
    if (name.isEmpty())
        return;
    ReadsReleased released(*this);
    try {
        QTreeWidgetItem *selected = tvwCat->currentItem();
        QTreeWidgetItem *parent = selected && selected->parent() ? selected->parent() : nullptr;
        AddCategoryNode(dm_, name, tvwCat, parent);
    } catch (const DbError &e) {
        Inform(this, windowTitle(), tr("添加数据分类失败，原因：") + e.message());
    }
}

void TMainFrm::CatChild()
{
    QTreeWidgetItem *selected = tvwCat->currentItem();
    const TCategory *record = CategoryOf(selected);
    if (!record)
        return;
    if (!DoAccess::CanAddChild(*record)) {
        Inform(this, windowTitle(), DoAccess::ChildDepthText());
        return;
    }
    const QString name = askName(tr("添加子分类"));
    if (name.isEmpty())
        return;
    ReadsReleased released(*this);
    try {
        AddCategoryNode(dm_, name, tvwCat, selected);
    } catch (const DbError &e) {
        Inform(this, windowTitle(), tr("添加子分类失败，原因：") + e.message());
    }
}

void TMainFrm::CatEdit()
{
    const TCategory *record = SelectedCategory();
    if (!record)
        return;
    const QString name = askName(tr("修改数据分类"), record);
    if (name.isEmpty())
        return;
    ReadsReleased released(*this);
    try {
        RenameCategoryNode(dm_, record->cID, name, tvwCat);
    } catch (const DbError &e) {
        Inform(this, windowTitle(), tr("修改数据分类失败，原因：") + e.message());
    }
}

void TMainFrm::CatCopy()
{
    const TCategory *record = SelectedCategory();
    if (!record)
        return;
    ReadsReleased released(*this);
    try {
        const TCategory copy = DoAccess::CopyCategory(dm_, *record);
        AddNodeForRecord(tvwCat, nullptr, copy);
    } catch (const DbError &e) {
        Inform(this, windowTitle(), tr("复制数据分类失败，原因：") + e.message());
    }
}

void TMainFrm::CatDel()
{
    QTreeWidgetItem *selected = tvwCat->currentItem();
    const TCategory *record = CategoryOf(selected);
    if (!record)
        return;
    // The question names what goes; Enter answers No.
    QString question;
    try {
        const TIntegerArray ids = DoAccess::GetCategoryTreeIds(dm_, record->cID);
        const QString items = QLocale().toString(DoAccess::CountCategoryItems(dm_, ids));
        question = ids.size() > 1 ? tr("删除分类【%1】及其 %2 个子分类和 %3 件宝贝？")
                                        .arg(record->cName, QLocale().toString(ids.size() - 1), items)
                                  : tr("删除分类【%1】及其 %2 件宝贝？").arg(record->cName, items);
    } catch (const DbError &e) {
        ShowError(this, windowTitle(), e.message());
        return;
    }
    if (!AskBeforeDeleting(this, tr("提示"), question))
        return;
    ReadsReleased released(*this); // the key is taken before anything is deleted
    tvwCat->setUpdatesEnabled(false);
    try {
        // A category that a running import uses (in any program on the
        // database) is refused, and nothing is deleted.
        const DoAccess::CategoryRemoval r = DoAccess::DeleteCategoryTree(dm_, record->cID);
        if (!r.refusal.isEmpty()) {
            tvwCat->setUpdatesEnabled(true);
            Inform(this, windowTitle(), r.refusal);
            return;
        }
        FreeCategoryNodes(selected);
        // The tree picks the node that takes the deleted one's place; the
        // grids follow it.
        delete selected;
    } catch (const DbError &e) {
        ShowError(this, windowTitle(), e.message());
    }
    tvwCat->setUpdatesEnabled(true);
}

void TMainFrm::CatClear()
{
    const TCategory *record = SelectedCategory();
    if (!record)
        return;
    QString question;
    try {
        question = tr("清空分类【%1】的 %2 件宝贝？它的子分类的宝贝保留。")
                       .arg(record->cName, QLocale().toString(DoAccess::CountCategoryItems(dm_, {record->cID})));
    } catch (const DbError &e) {
        ShowError(this, windowTitle(), e.message());
        return;
    }
    if (!AskBeforeDeleting(this, tr("提示"), question))
        return;
    ReadsReleased released(*this);
    try {
        const DoAccess::CategoryRemoval r = DoAccess::ClearCategory(dm_, record->cID);
        if (!r.refusal.isEmpty())
            Inform(this, windowTitle(), r.refusal);
    } catch (const DbError &e) {
        ShowError(this, windowTitle(), e.message());
    }
}
