// The category actions: add, add a child, rename, copy, delete, empty.
#include <QLineEdit>
#include <QTreeWidget>

#include <memory>

#include "categorytree.h"
#include "database/category_records.h"
#include "database/doaccess_category.h"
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
    if (forRename) {
        dialog->edtName->setText(forRename->cName);
        dialog->edtUrl->setText(forRename->cImPath);
    }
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
    const QString name = askName(QStringLiteral("添加数据分类"));
    if (name.isEmpty())
        return;
    ReadsReleased released(*this);
    try {
        QTreeWidgetItem *selected = tvwCat->currentItem();
        QTreeWidgetItem *parent = selected && selected->parent() ? selected->parent() : nullptr;
        AddCategoryNode(dm_, name, tvwCat, parent);
    } catch (const DbError &e) {
        Inform(this, windowTitle(), QStringLiteral("添加数据分类失败，原因：") + e.message());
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
    const QString name = askName(QStringLiteral("添加子分类"));
    if (name.isEmpty())
        return;
    ReadsReleased released(*this);
    try {
        AddCategoryNode(dm_, name, tvwCat, selected);
    } catch (const DbError &e) {
        Inform(this, windowTitle(), QStringLiteral("添加子分类失败，原因：") + e.message());
    }
}

void TMainFrm::CatEdit()
{
    const TCategory *record = SelectedCategory();
    if (!record)
        return;
    const QString name = askName(QStringLiteral("修改数据分类"), record);
    if (name.isEmpty())
        return;
    ReadsReleased released(*this);
    try {
        RenameCategoryNode(dm_, record->cID, name, tvwCat);
    } catch (const DbError &e) {
        Inform(this, windowTitle(), QStringLiteral("修改数据分类失败，原因：") + e.message());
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
        Inform(this, windowTitle(), QStringLiteral("复制数据分类失败，原因：") + e.message());
    }
}

void TMainFrm::CatDel()
{
    QTreeWidgetItem *selected = tvwCat->currentItem();
    const TCategory *record = CategoryOf(selected);
    if (!record)
        return;
    if (!AskYesNo(this, QStringLiteral("提示"), QStringLiteral("是否删除选中的数据分类？")))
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
    if (!AskYesNo(this, QStringLiteral("提示"), QStringLiteral("是否清中选中的分类的所有数据？")))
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
