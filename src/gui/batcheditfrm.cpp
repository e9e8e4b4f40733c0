/*
 * Drives the batch edit dialog. FormCreate fills in the item counts and picks the target. Every
 * change to a control restarts a short timer through schedulePreview, and updatePreview then reads
 * the controls with ReadChoice, asks PlanBatchEdit for a plan and shows it with showPlan. In this
 * file the OK button is enabled only at the end of updatePreview, and only when that plan changes
 * at least one item, so nothing typed after the last preview can be applied. apply reads the
 * controls again instead of reusing the preview's plan, runs ApplyBatchEdit, which fills undo_,
 * and on a refusal stays open with a fresh preview.
 */
#include "batcheditfrm.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

#include "common/searchtext.h"
#include "database/grid_access.h"
#include "database/tdm.h"
#include "prompt.h"

using namespace DoAccess;

namespace {

// A stored amount as the seller reads it ("12.9", "3"); empty for none.
QString amountText(const QVariant &stored)
{
    // When FromStored fails, the value is not a readable amount: null shows as empty and anything
    // else shows as its own text, so an odd stored value still appears in the preview.
    EditAmount a;
    if (!EditAmount::FromStored(stored, &a))
        return stored.isNull() ? QString() : stored.toString();
    return a.Rounded(2).Text();
}

// A null title shows as empty rather than as the text of a null variant.
QString titleText(const QVariant &stored) { return stored.isNull() ? QString() : ReadStoredText(stored.toString()); }

} // namespace

// The constructor only builds the widgets; the counts and the first preview wait for FormCreate,
// which reads the database.
TBatchEditFrm::TBatchEditFrm(TDm &dm, int cID, std::function<void()> releaseGridReads, QWidget *parent)
    : QDialog(parent), dm_(dm), cID_(cID), releaseGridReads_(std::move(releaseGridReads))
{
    buildLayout();
}

void TBatchEditFrm::FormCreate()
{
    qint64 all = 0, checked = 0;
    // If a count fails, both stay at 0 and the error goes to the problem label; the dialog still
    // opens, and with 0 checked the checked-items choice is disabled below.
    try {
        all = CountGridRows(dm_, GridQuery::Base, cID_);
        checked = CountGridChecked(dm_, GridQuery::Base, cID_);
    } catch (const DbError &e) {
        showProblem(e.message());
    }
    const QLocale locale;
    checkedItemsRadio->setText(tr("勾选的宝贝(&K)（%1 件）").arg(locale.toString(checked)));
    allItemsRadio->setText(tr("全部宝贝(&A)（%1 件）").arg(locale.toString(all)));
    // Screen readers say the count too, without the letter.
    static const QRegularExpression letter(QStringLiteral("\\(&.\\)"));
    for (QRadioButton *r : {checkedItemsRadio, allItemsRadio})
        r->setAccessibleName(QString(r->text()).remove(letter));
    // With nothing checked, all items become the choice; otherwise the checked items are the
    // default.
    checkedItemsRadio->setEnabled(checked > 0);
    (checked > 0 ? checkedItemsRadio : allItemsRadio)->setChecked(true);
    priceEdit->setFocus();
    // Runs the preview at once, which also stops the timer that checking a radio button just
    // started.
    updatePreview();
}

BatchEditTarget TBatchEditFrm::Target() const
{
    BatchEditTarget t;
    t.cID = cID_;
    // The radio button alone decides the items; the category id is fixed for the dialog's life.
    t.items = checkedItemsRadio->isChecked() ? BatchEditTarget::Items::Checked : BatchEditTarget::Items::All;
    return t;
}

bool TBatchEditFrm::ReadChoice(BatchEditChoice *choice, QString *problem) const
{
    const QString expressionForms = tr("请写 =数值、*倍数、+加数 或 -减数，也可以依次组合，如 *1.2+5（小数点用“.”）。");
    // An empty field changes nothing.
    const auto expression = [](const QLineEdit *edit, EditExpression *out) {
        // A blank field passes without calling Parse, so that expression keeps its default; any
        // other text is parsed as typed, untrimmed.
        return edit->text().trimmed().isEmpty() || EditExpression::Parse(edit->text(), out);
    };
    if (!expression(priceEdit, &choice->price)) {
        *problem = tr("价格“%1”看不懂。").arg(priceEdit->text().trimmed()) + expressionForms;
        return false;
    }
    if (!expression(quantityEdit, &choice->quantity)) {
        *problem = tr("数量“%1”看不懂。").arg(quantityEdit->text().trimmed()) + expressionForms;
        return false;
    }
    // The table follows the combo's entries. Index 0 gives an empty step (no rounding), 1 to 3
    // give 0.01, 0.1 and 1, and index 4, the last entry, takes the ending typed in endingEdit,
    // e.g. ".9".
    static const QStringList steps{QString(), QStringLiteral("0.01"), QStringLiteral("0.1"), QStringLiteral("1")};
    const int rounding = roundingCombo->currentIndex();
    const QString step = rounding < steps.size() ? steps.at(rounding) : endingEdit->text().trimmed();
    if (!step.isEmpty() && !PriceRounding::Parse(step, &choice->rounding)) {
        *problem = tr("尾数“%1”看不懂。请写小数点和一到两位数字，如 .9、.99，或 9.9。").arg(step);
        return false;
    }
    choice->titlePrefix = prefixEdit->text();
    choice->titleSuffix = suffixEdit->text();
    choice->replaceOld = replaceOldEdit->text();
    choice->replaceNew = replaceNewEdit->text();
    // Replacement text without any text to replace is refused; the reverse, text to replace with
    // an empty replacement, is allowed.
    if (choice->replaceOld.isEmpty() && !choice->replaceNew.isEmpty()) {
        *problem = tr("请填写名称中要替换的文字。");
        return false;
    }
    return true;
}

void TBatchEditFrm::schedulePreview()
{
    // The seller is still typing: nothing is applied from a stale preview.
    okButton->setEnabled(false);
    // Each change restarts the single-shot timer, so the preview runs once, 250 ms after the last
    // change.
    previewTimer_->start();
}

void TBatchEditFrm::showProblem(const QString &text)
{
    problemLabel->setText(text);
    // Empty text hides the label, so a cleared problem takes no room in the layout.
    problemLabel->setVisible(!text.isEmpty());
}

void TBatchEditFrm::updatePreview()
{
    previewTimer_->stop();
    okButton->setEnabled(false);
    BatchEditChoice choice;
    QString problem;
    // Unreadable input empties the grid, headers included, so no preview of an earlier choice
    // stays beside the problem.
    if (!ReadChoice(&choice, &problem)) {
        showProblem(problem);
        countLabel->clear();
        previewGrid->clear();
        previewGrid->setRowCount(0);
        previewGrid->setColumnCount(0);
        return;
    }
    BatchEditPlan plan;
    try {
        plan = PlanBatchEdit(dm_, Target(), choice);
    } catch (const DbError &e) {
        showProblem(e.message());
        return;
    }
    // The plan is shown before the empty check, so with nothing chosen the grid holds only the
    // title column.
    showPlan(plan, choice);
    if (choice.IsEmpty()) {
        showProblem(QString());
        countLabel->setText(tr("请填写要修改的价格、数量或名称。"));
        return;
    }
    // Items beyond the limits are named when "确定" is pressed: the edit is
    // refused then, nothing changed.
    showProblem(plan.refused.isEmpty()
                    ? QString()
                    : tr("有 %1 件宝贝会超出限制（名称超过 60 个字符，或价格、数量超出范围），这样修改会被拒绝。")
                          .arg(QLocale().toString(plan.refused.size())));
    const QLocale locale;
    countLabel->setText(tr("将修改 %1 件宝贝（共 %2 件）").arg(locale.toString(plan.changed.size()),
                                                           locale.toString(plan.items)));
    // OK is enabled only when this plan changes at least one item; refused items only warn above.
    okButton->setEnabled(!plan.changed.isEmpty());
}

void TBatchEditFrm::showPlan(const BatchEditPlan &plan, const BatchEditChoice &choice)
{
    // The item's title first, then old and new of each value the edit
    // changes.
    QStringList headers{tr("宝贝名称")};
    if (choice.ChangesTitle())
        headers << tr("新名称");
    if (choice.ChangesPrice())
        headers << tr("价格") << tr("新价格");
    if (choice.ChangesQuantity())
        headers << tr("数量") << tr("新数量");
    previewGrid->clear();
    previewGrid->setColumnCount(int(headers.size()));
    previewGrid->setHorizontalHeaderLabels(headers);
    // Only the first kPreviewRows (50) changed items are shown, while the count label gives the
    // full number.
    const int rows = int(qMin<qsizetype>(plan.changed.size(), kPreviewRows));
    previewGrid->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const EditedItem &item = plan.changed.at(r);
        // Cells are appended in the same order as the headers, so column c of each row matches
        // header c.
        QStringList cells{titleText(item.before.title)};
        if (choice.ChangesTitle())
            cells << titleText(item.after.title);
        if (choice.ChangesPrice())
            cells << amountText(item.before.price) << amountText(item.after.price);
        if (choice.ChangesQuantity())
            cells << amountText(item.before.quantity) << amountText(item.after.quantity);
        for (int c = 0; c < cells.size(); ++c) {
            auto *cell = new QTableWidgetItem(cells.at(c));
            // The tooltip repeats the cell, so text cut off by the 260-pixel cap below can still
            // be read.
            cell->setToolTip(cells.at(c));
            previewGrid->setItem(r, c, cell);
        }
    }
    previewGrid->resizeColumnsToContents();
    // Each column fits its contents but is capped at 260 pixels; the last one still stretches to
    // the grid's edge.
    for (int c = 0; c < previewGrid->columnCount(); ++c)
        previewGrid->setColumnWidth(c, qMin(previewGrid->columnWidth(c), 260));
}

void TBatchEditFrm::apply()
{
    // The controls are read afresh, so what is written follows them as they are when OK is
    // pressed.
    BatchEditChoice choice;
    QString problem;
    if (!ReadChoice(&choice, &problem)) {
        showProblem(problem);
        return;
    }
    // The opener's grid statements are let go of before the write; an empty function is skipped.
    if (releaseGridReads_)
        releaseGridReads_();
    BatchEditResult result;
    try {
        result = ApplyBatchEdit(dm_, Target(), choice, &undo_);
    } catch (const DbError &e) {
        // On a database error the dialog stays open and undo_ is not handed on through accept.
        ShowError(this, windowTitle(), tr("批量修改失败，没有修改任何宝贝。原因：") + e.message());
        return;
    }
    // After a refusal the preview is rebuilt, so the grid and the count show the items as they
    // stand now.
    if (!result.refusal.isEmpty()) {
        Warn(this, windowTitle(), result.refusal);
        updatePreview();
        return;
    }
    // changed_ is set only on success, so ChangedItems() stays 0 after a cancel or a refusal.
    changed_ = result.plan.changed.size();
    accept();
}
