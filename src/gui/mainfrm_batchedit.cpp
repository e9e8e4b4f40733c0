// The batch edit as the main window opens it, and its undo.
#include <QAction>
#include <QLabel>
#include <QLocale>

#include <memory>

#include "batcheditfrm.h"
#include "database/tdm.h"
#include "mainfrm.h"
#include "prompt.h"

void TMainFrm::OpenBatchEditDialog()
{
    const TCategory *c = SelectedCategory();
    if (!c)
        return;
    const QVariant key = CurrentKeyValue();
    bool edited = false;
    qint64 changed = 0;
    {
        auto dialog = std::make_unique<TBatchEditFrm>(dm_, c->cID, [this] { releaseReads(); }, this);
        dialog->FormCreate();
        if (Prompts().Exec(*dialog) == Prompt::AnswerAccepted) {
            edited = true;
            changed = dialog->ChangedItems();
            // Only this edit can be undone now.
            lastBatchEdit_ = dialog->Undo();
            Action(QStringLiteral("actUndoBatchEdit"))->setEnabled(!lastBatchEdit_.IsEmpty());
        }
    }
    // The edit, or a refused attempt, let go of the grid's statement.
    reopenActiveView(key);
    if (edited) {
        updateStatus();
        const QString text = tr("批量修改了 %1 件宝贝").arg(QLocale().toString(changed));
        statusPanels_[0]->setText(text);
        statusPanels_[0]->setToolTip(text);
    }
}

void TMainFrm::UndoLastBatchEdit()
{
    if (lastBatchEdit_.IsEmpty())
        return;
    const qint64 edited = lastBatchEdit_.items.size();
    qint64 restored = 0;
    const bool ok = itemWrite([&](QString *) {
        restored = DoAccess::UndoBatchEdit(dm_, lastBatchEdit_);
        return true;
    });
    if (!ok)
        return; // the reason is in the status bar; the edit can be undone again
    forgetBatchEdit();
    const QLocale locale;
    // Items changed again since the edit keep their values.
    const QString text = restored == edited
        ? tr("已撤销批量修改，%1 件宝贝恢复原值").arg(locale.toString(restored))
        : tr("已撤销批量修改，%1 件宝贝恢复原值，%2 件在修改后又有改动或已删除，保持不变")
              .arg(locale.toString(restored), locale.toString(edited - restored));
    statusPanels_[0]->setText(text);
    statusPanels_[0]->setToolTip(text);
}

void TMainFrm::forgetBatchEdit()
{
    lastBatchEdit_ = {};
    Action(QStringLiteral("actUndoBatchEdit"))->setEnabled(false);
}
