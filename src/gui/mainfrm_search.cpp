// The filter box of the main window: the grids show the items whose title
// or 商家编码 holds the text typed, found by the core's grid query; the
// rows are read a screen at a time as without a search.
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

#include "database/tdm.h"
#include "itemgridmodel.h"
#include "itemgridview.h"
#include "mainfrm.h"

void TMainFrm::SetSearchText(const QString &text)
{
    searchBox_->setText(text);
    applySearch();
}

void TMainFrm::applySearch()
{
    searchPause_->stop();
    // Spaces around the words find nothing more: "纯棉 " typed on the way
    // to "纯棉 短袖" keeps the rows of "纯棉".
    const QString text = searchBox_->text().trimmed();
    bool changed = false;
    for (ItemGridModel *m : std::as_const(models_)) {
        changed = changed || m->SearchText() != text;
        m->SetSearch(text); // the views not shown read with it when shown
    }
    if (!changed)
        return;
    if (ItemTableView *v = CurrentGridView()) {
        try {
            openView(v, QVariant());
        } catch (const DbError &e) {
            itemActionFailed(e.message());
        }
    }
    updateStatus();
}

void TMainFrm::clearSearch()
{
    searchPause_->stop();
    {
        const QSignalBlocker quiet(searchBox_);
        searchBox_->clear();
    }
    for (ItemGridModel *m : std::as_const(models_))
        m->SetSearch(QString());
}
