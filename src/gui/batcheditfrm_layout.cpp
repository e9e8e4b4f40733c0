// The batch edit dialog's widgets: which items, the price with its
// rounding, the quantity, the title, the preview and the buttons.
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "batcheditfrm.h"
#include "dialogtexts.h"
#include "dialogwidgets.h"
#include "uifont.h"

namespace {

// An edit with its label; the label's letter moves the focus to it.
QLineEdit *labelledEdit(QGridLayout *grid, int row, int column, const QString &name, const QString &caption,
                        const QString &hint, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    // The label takes the edit's object name with a "lbl_" prefix, e.g. lbl_edtPrice for edtPrice.
    label->setObjectName(QStringLiteral("lbl_") + name);
    auto *edit = Named(new QLineEdit(parent), name, WithoutAccelerator(caption));
    // The hint serves as both placeholder and tooltip, so it can still be read once the field
    // holds text.
    edit->setPlaceholderText(hint);
    edit->setToolTip(hint);
    label->setBuddy(edit);
    // The label goes in the given column and the edit in the next one, so each call fills two grid
    // columns, e.g. columns 0 and 1 or 2 and 3.
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

} // namespace

void TBatchEditFrm::buildLayout()
{
    setObjectName(QStringLiteral("BatchEditFrm"));
    setWindowTitle(tr("批量修改"));
    setAccessibleName(windowTitle());
    setFont(UiFont());
    // The dialog opens at 720×560 and cannot be shrunk below 600×480, which keeps the preview grid
    // usable.
    resize(720, 560);
    setMinimumSize(600, 480);

    auto *itemsGroup = Named(new QGroupBox(tr("修改哪些宝贝"), this), QStringLiteral("GbItems"), tr("修改哪些宝贝"));
    checkedItemsRadio = Captioned<QRadioButton>(QStringLiteral("rbCheckedItems"), tr("勾选的宝贝(&K)"), itemsGroup);
    allItemsRadio = Captioned<QRadioButton>(QStringLiteral("rbAllItems"), tr("全部宝贝(&A)"), itemsGroup);
    auto *itemsRow = new QHBoxLayout(itemsGroup);
    itemsRow->addWidget(checkedItemsRadio);
    itemsRow->addWidget(allItemsRadio);
    itemsRow->addStretch(1);

    auto *valuesGroup = Named(new QGroupBox(tr("价格和数量"), this), QStringLiteral("GbValues"), tr("价格和数量"));
    auto *values = new QGridLayout(valuesGroup);
    const QString expressionHint = tr("=数值、*倍数、+加数、-减数，可依次组合，如 *1.2+5");
    priceEdit = labelledEdit(values, 0, 0, QStringLiteral("edtPrice"), tr("价格(&P)："), expressionHint, valuesGroup);
    // The rounding label is built by hand because its buddy is a combo box, but it follows the
    // same lbl_ naming.
    auto *roundingLabel = new QLabel(tr("取整(&R)："), valuesGroup);
    roundingLabel->setObjectName(QStringLiteral("lbl_cbbRounding"));
    roundingCombo = Named(new QComboBox(valuesGroup), QStringLiteral("cbbRounding"), tr("价格取整"));
    // ReadChoice relies on this order: index 0 means no rounding, 1 to 3 are the fixed steps, and
    // the last entry takes the typed ending.
    roundingCombo->addItems({tr("不取整（保留两位小数）"), tr("到 0.01"), tr("到 0.1"), tr("到整数"),
                             tr("向上到尾数")});
    roundingLabel->setBuddy(roundingCombo);
    // The ending field starts with ".9" and is disabled; the combo's handler below enables it only
    // while the last entry is chosen.
    endingEdit = Named(new QLineEdit(QStringLiteral(".9"), valuesGroup), QStringLiteral("edtRoundEnding"),
                       tr("价格尾数"));
    endingEdit->setToolTip(tr("价格的尾数，如 .9、.99 或 9.9：取不小于新价格、以它结尾的价格"));
    endingEdit->setMaximumWidth(80);
    endingEdit->setEnabled(false);
    auto *roundingRow = new QHBoxLayout;
    roundingRow->addWidget(roundingCombo, 1);
    roundingRow->addWidget(endingEdit);
    values->addWidget(roundingLabel, 0, 2);
    values->addLayout(roundingRow, 0, 3);
    quantityEdit =
        labelledEdit(values, 1, 0, QStringLiteral("edtQuantity"), tr("数量(&N)："), expressionHint, valuesGroup);
    // Columns 1 and 3 hold the edits and share the spare width, while the label columns keep their
    // natural size.
    values->setColumnStretch(1, 1);
    values->setColumnStretch(3, 1);

    auto *titleGroup = Named(new QGroupBox(tr("宝贝名称"), this), QStringLiteral("GbTitle"), tr("宝贝名称"));
    auto *title = new QGridLayout(titleGroup);
    prefixEdit = labelledEdit(title, 0, 0, QStringLiteral("edtTitlePrefix"), tr("加前缀(&F)："),
                              tr("加在每个名称前面的文字"), titleGroup);
    suffixEdit = labelledEdit(title, 0, 2, QStringLiteral("edtTitleSuffix"), tr("加后缀(&S)："),
                              tr("加在每个名称后面的文字"), titleGroup);
    replaceOldEdit = labelledEdit(title, 1, 0, QStringLiteral("edtReplaceOld"), tr("把文字(&T)："),
                                  tr("名称中要替换的文字（每处都替换）"), titleGroup);
    replaceNewEdit = labelledEdit(title, 1, 2, QStringLiteral("edtReplaceNew"), tr("替换为(&W)："),
                                  tr("替换后的文字，可以为空"), titleGroup);
    title->setColumnStretch(1, 1);
    title->setColumnStretch(3, 1);

    problemLabel = Named(new QLabel(this), QStringLiteral("lblProblem"), tr("错误"));
    problemLabel->setWordWrap(true);
    // The red is set through the WindowText role of the palette, which QLabel uses for its text.
    QPalette red = problemLabel->palette();
    red.setColor(QPalette::WindowText, QColor(0xc0, 0x10, 0x10));
    problemLabel->setPalette(red);
    // The label stays hidden until showProblem is given non-empty text.
    problemLabel->hide();
    countLabel = Named(new QLabel(this), QStringLiteral("lblCount"), tr("将要修改的宝贝数"));

    previewGrid = Named(new QTableWidget(this), QStringLiteral("grdPreview"), tr("修改预览"));
    // The preview is read-only, and a click selects a whole row.
    previewGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    previewGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    previewGrid->verticalHeader()->hide();
    previewGrid->horizontalHeader()->setStretchLastSection(true);

    okButton = NamedButton(QStringLiteral("cxButton1"), DialogTexts::Ok(), this);
    // Enter presses OK, but only while a fresh preview has enabled it.
    okButton->setDefault(true);
    cancelButton = NamedButton(QStringLiteral("cxButton2"), DialogTexts::Cancel(), this);
    QWidget *bar = ButtonBar({okButton, cancelButton}, this);

    auto *body = new QVBoxLayout;
    // The body has no bottom margin and the outer box has none at all, so the button bar sits
    // right under the grid.
    body->setContentsMargins(8, 8, 8, 0);
    body->addWidget(itemsGroup);
    body->addWidget(valuesGroup);
    body->addWidget(titleGroup);
    body->addWidget(problemLabel);
    body->addWidget(countLabel);
    // Only the preview grid takes spare height when the dialog grows.
    body->addWidget(previewGrid, 1);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(body, 1);
    box->addWidget(bar);

    previewTimer_ = new QTimer(this);
    previewTimer_->setObjectName(QStringLiteral("tmrPreview"));
    // start() on a single-shot timer restarts it, so updatePreview runs once after a pause in
    // typing.
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(250);
    connect(previewTimer_, &QTimer::timeout, this, &TBatchEditFrm::updatePreview);
    // Every text field, including the ending, schedules a preview; the combo box and the radio
    // buttons are connected below.
    for (QLineEdit *e : {priceEdit, endingEdit, quantityEdit, prefixEdit, suffixEdit, replaceOldEdit, replaceNewEdit})
        connect(e, &QLineEdit::textChanged, this, &TBatchEditFrm::schedulePreview);
    connect(roundingCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The ending can be edited only on the last entry: with five entries, index 4 == count -
        // 1.
        endingEdit->setEnabled(index == roundingCombo->count() - 1);
        schedulePreview();
    });
    for (QRadioButton *r : {checkedItemsRadio, allItemsRadio})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                schedulePreview();
        });
    // OK goes to apply rather than straight to accept, so the dialog closes only after the edit
    // succeeds; Cancel just rejects.
    connect(okButton, &QPushButton::clicked, this, &TBatchEditFrm::apply);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}
