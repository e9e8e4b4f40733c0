/*
 * Renders a description cell in a read-only text browser that follows no links. ShowDescription
 * resolves the cell through DescriptionForDisplay and shows it as HTML, as plain text or not at
 * all. Every resource the content asks for passes through loadResource, which records the request
 * and returns either a blank image or nothing.
 */
#include "descriptionpane.h"

#include <QImage>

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
    // The list is emptied on each call, so RefusedResources only lists what the latest content
    // asked for.
    refused_.clear();
    const DescriptionContent c = DescriptionForDisplay(cell);
    switch (c.source) {
    case DescriptionContent::Source::Empty: clear(); break;
    case DescriptionContent::Source::StoreFile:
    case DescriptionContent::Source::Inline: setHtml(c.html); break;
    // When no content can be produced, the cell itself is shown trimmed, as plain text.
    case DescriptionContent::Source::Unavailable: setPlainText(cell.trimmed()); break;
    }
}

QVariant DescriptionPane::loadResource(int type, const QUrl &name)
{
    // Every request is recorded, and the base loader is never called.
    refused_ << name.toString();
    // A picture that is not loaded takes its place empty, without the
    // broken-picture sign.
    if (type == QTextDocument::ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    // Resources other than images, such as style sheets, get an empty value.
    return QVariant();
}
