#include "pictureloader.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QThread>

#include "common/storefiles.h"

namespace {

std::atomic<int> guiThreadReads{0};

} // namespace

QImage ReadScaledPicture(const QString &path, QSize bound, QString *error)
{
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        ++guiThreadReads;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // A file named .jpg may hold another format (pictures of older packages).
    reader.setDecideFormatFromContent(true);
    const QSize full = reader.size();
    if (full.isValid() && (full.width() > bound.width() || full.height() > bound.height()))
        reader.setScaledSize(full.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull()) {
        *error = reader.errorString();
        return image;
    }
    // A format that cannot read scaled, or a turned picture, is scaled here.
    if (image.width() > bound.width() || image.height() > bound.height())
        image = image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

PictureLoader::PictureLoader(QObject *parent)
    : QObject(parent), batch_(std::make_shared<std::atomic<quint64>>(0))
{
    pool_.setMaxThreadCount(2);
    pool_.setObjectName(QStringLiteral("PictureReaders"));
    cache_.setMaxCost(kCacheBytes);
}

PictureLoader::~PictureLoader()
{
    Cancel();
    pool_.waitForDone();
}

int PictureLoader::ReadsOnGuiThread()
{
    return guiThreadReads.load();
}

QString PictureLoader::key(const QString &name, QSize bound) const
{
    return QStringLiteral("%1x%2/").arg(bound.width()).arg(bound.height()) + name;
}

bool PictureLoader::Cached(const QString &name, QSize bound, QImage *image)
{
    if (const QImage *found = cache_.object(key(name, bound))) {
        *image = *found;
        return true;
    }
    return false;
}

void PictureLoader::Request(int slot, const QString &name, const QString &storeDir, const QStringList &files,
                            QSize bound, bool cache)
{
    const quint64 batch = batch_->load();
    const std::shared_ptr<std::atomic<quint64>> current = batch_;
    pool_.start([this, slot, name, storeDir, files, bound, cache, batch, current] {
        if (current->load() != batch)
            return;
        QString error;
        QImage image;
        const QString path = PictureFileInStore(storeDir, files);
        if (path.isEmpty())
            error = tr("图片库中没有这个图片");
        else
            image = ReadScaledPicture(path, bound, &error);
        if (current->load() != batch)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, slot, name, bound, cache, batch, image, error] {
                if (cache && !image.isNull())
                    cache_.insert(key(name, bound), new QImage(image), int(image.sizeInBytes()));
                if (batch_->load() == batch)
                    Q_EMIT Loaded(slot, name, image, error);
            },
            Qt::QueuedConnection);
    });
}

void PictureLoader::Cancel()
{
    ++*batch_;
    pool_.clear();
}
