/*
 * Opens a dialog that shows one store picture large. The label says the picture is being read
 * while a private PictureLoader reads it without caching. The Loaded handler then puts the
 * picture, or the reason it failed, into the label and resizes the dialog to fit.
 */
#include "pictureviewer.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "pictureloader.h"

PictureViewFrm::PictureViewFrm(const QString &name, const QString &storeDir, const QStringList &files,
                               QWidget *parent)
    : QDialog(parent), picture_(new QLabel(this)), loader_(new PictureLoader(this))
{
    setObjectName(QStringLiteral("PictureViewFrm"));
    setWindowTitle(tr("查看图片 - %1").arg(name));
    setAccessibleName(windowTitle());
    picture_->setObjectName(QStringLiteral("lblPicture"));
    picture_->setAccessibleName(tr("图片 %1").arg(name));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setMinimumSize(240, 180);
    picture_->setText(tr("正在读取图片…"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    box->addWidget(picture_);

    QSize bound(1600, 1200);
    // The bound is 1600 by 1200, shrunk to 85% of the available screen. On a 1366 by 728 screen it
    // becomes 1161 by 619, and it is then multiplied by the device pixel ratio.
    if (const QScreen *s = (parent ? parent->screen() : QGuiApplication::primaryScreen()))
        bound = bound.boundedTo(s->availableGeometry().size() * 0.85);
    const qreal ratio = devicePixelRatioF();
    // The loader belongs to the dialog, so no result arrives after the dialog is deleted. The slot
    // is ignored because only one request, slot 0, is made.
    connect(loader_, &PictureLoader::Loaded, this,
            [this, ratio](int, const QString &shown, const QImage &image, const QString &error) {
                if (image.isNull()) {
                    picture_->setText(tr("无法显示图片 %1：%2").arg(shown, error));
                    return;
                }
                QPixmap pm = QPixmap::fromImage(image);
                pm.setDevicePixelRatio(ratio);
                picture_->setPixmap(pm);
                hasPicture_ = true;
                // The whole picture: it was read to fit the screen (adjustSize
                // would cut it to two thirds of the screen).
                resize(sizeHint());
            });
    loader_->Request(0, name, storeDir, files, bound * ratio, false);
}

QString PictureViewFrm::Message() const
{
    // setPixmap leaves the label without text, so this is empty once the picture is shown.
    return picture_->text();
}
