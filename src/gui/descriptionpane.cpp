#include "descriptionpane.h"

#include "common/descriptionview.h"

DescriptionPane::DescriptionPane(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("WebBrowser"));
    setAccessibleName(tr("宝贝描述"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    setUndoRedoEnabled(false);
}

void DescriptionPane::ShowDescription(const QString &cell)
{
    cell_ = cell;
    refused_.clear();
    const DescriptionContent c = DescriptionForDisplay(cell);
    switch (c.source) {
    case DescriptionContent::Source::Empty: clear(); break;
    case DescriptionContent::Source::StoreFile:
    case DescriptionContent::Source::Inline: setHtml(c.html); break;
    case DescriptionContent::Source::Unavailable: setPlainText(cell.trimmed()); break;
    }
}

QVariant DescriptionPane::loadResource(int type, const QUrl &name)
{
    Q_UNUSED(type);
    refused_ << name.toString();
    return QVariant();
}
