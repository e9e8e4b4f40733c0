/*
 * Shows the result of an update by 商家编码 for confirmation: a line of counts above a read-only grid
 * with one row per changed item and column, and OK and cancel buttons that accept or reject the
 * dialog. CountsText words the counts as pending or as done depending on dryRun, and adds the
 * removed count only when missing items are to be removed.
 */
#include "skuchangesfrm.h"

#include <algorithm>

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/numbers.h"
#include "dialogwidgets.h"
#include "uifont.h"

QString TSkuChangesFrm::CountsText(const SkuUpdateReport &r, bool removeMissing)
{
    // The default QLocale groups digits, so in an English locale 12345 shows as "12,345".
    const QLocale locale;
    QString text = (r.dryRun ? tr("按商家编码更新：新增宝贝 %1 件，修改 %2 件，没有变化 %3 件，新数据包中没有的 %4 件")
                             : tr("已按商家编码更新：新增宝贝 %1 件，修改 %2 件，没有变化 %3 件，新数据包中没有的 %4 件"))
                       .arg(locale.toString(r.added), locale.toString(r.changed), locale.toString(r.unchanged),
                            locale.toString(r.missing));
    if (removeMissing)
        text += (r.dryRun ? tr("（将删除 %1 件）") : tr("（已删除 %1 件）")).arg(locale.toString(r.removed));
    return text + tr("。");
}

TSkuChangesFrm::TSkuChangesFrm(const SkuUpdateReport &report, bool removeMissing, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SkuChangesFrm"));
    const QString caption = tr("按商家编码更新——请确认下面的改动");
    setWindowTitle(caption);
    setAccessibleName(caption);
    setFont(UiFont());
    resize(720, 460);

    countsLabel = Named(new QLabel(CountsText(report, removeMissing), this), QStringLiteral("lblSkuCounts"),
                        tr("改动的数目"));
    countsLabel->setWordWrap(true);
    // The row count is taken from report.changes up front, so each setItem(r, k) lands in an
    // existing cell; the five columns match the header labels below.
    changesGrid = Named(new QTableWidget(int(report.changes.size()), 5, this), QStringLiteral("grdSkuChanges"),
                        tr("改动的宝贝和列"));
    changesGrid->setHorizontalHeaderLabels({tr("商家编码"), tr("宝贝名称"), tr("列"), tr("原值"), tr("新值")});
    changesGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    changesGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    changesGrid->verticalHeader()->setVisible(false);
    changesGrid->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < report.changes.size(); ++r) {
        const SkuChange &c = report.changes.at(r);
        // Only the old and new values pass through FormatValue; item, name and column are shown as
        // they are.
        const QStringList cells{c.item, c.name, c.column, FormatValue(c.oldValue), FormatValue(c.newValue)};
        for (int k = 0; k < cells.size(); ++k) {
            auto *item = new QTableWidgetItem(cells.at(k));
            // The tooltip repeats the cell, so text cut off by the capped widths below can still
            // be read.
            item->setToolTip(cells.at(k));
            changesGrid->setItem(r, k, item);
        }
    }
    // Widths are first fitted to the contents, then the first three are capped at 200 and the
    // old-value column held between 160 and 240: contents 90 wide give 160, 500 give 240. The last
    // column stretches to fill the rest.
    changesGrid->resizeColumnsToContents();
    // Long cells (descriptions, picture lists) keep to a column's width;
    // the old and new values get the same room.
    for (int k = 0; k < 3; ++k)
        changesGrid->setColumnWidth(k, std::min(changesGrid->columnWidth(k), 200));
    changesGrid->setColumnWidth(3, std::clamp(changesGrid->columnWidth(3), 160, 240));

    okButton = NamedButton(QStringLiteral("btnSkuOk"), tr("确定"), this);
    // Enter accepts the changes.
    okButton->setDefault(true);
    cancelButton = NamedButton(QStringLiteral("btnSkuCancel"), tr("取消"), this);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *box = new QVBoxLayout(this);
    box->addWidget(countsLabel);
    box->addWidget(changesGrid, 1);
    box->addWidget(ButtonBar({okButton, cancelButton}, this));
}
