/*
 * Reads store pictures scaled down away from the GUI thread and hands each result to the
 * PictureLoader that asked for it. Request notes the current batch number and queues a task on a
 * pool of two threads. The task returns early if the batch has moved on. Otherwise it reads the
 * picture, then, under the shared mutex, posts the result to the loader if the loader still
 * exists. The posted call caches thumbnails and emits Loaded only while the batch is still
 * current. Cancel and the destructor both bump the batch.
 */
#include "pictureloader.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QMutex>
#include <QThreadPool>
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
    // size() is asked before read(). When the format cannot tell the size, full is invalid, the
    // picture is read at full size, and it is scaled further down below.
    const QSize full = reader.size();
    // Example: a 4000 by 3000 picture with bound 176 by 176 is decoded at 176 by 132. expandedTo
    // keeps a very thin picture, say 10000 by 10, from scaling to a height of 0.
    if (full.isValid() && (full.width() > bound.width() || full.height() > bound.height()))
        reader.setScaledSize(full.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    // error must point to a string; it is written only here, on failure, and the null image is
    // returned.
    if (image.isNull()) {
        *error = reader.errorString();
        return image;
    }
    // A format that cannot read scaled, or a turned picture, is scaled here.
    if (image.width() > bound.width() || image.height() > bound.height())
        image = image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

// Outlives the loader, because each queued task holds a shared_ptr to it. batch is the current
// batch number, and mutex orders a task's hand-over against the destructor clearing owner.
struct PictureLoader::Shared {
    std::atomic<quint64> batch{0};
    QMutex mutex;
    PictureLoader *owner = nullptr; // null once the loader is gone
};

namespace {

// The reading threads of every loader; a stale request costs them nothing.
QThreadPool &readers()
{
    // One pool for all loaders, built on first use; the lambda runs once, so at most two pictures
    // are decoded at a time.
    static QThreadPool pool;
    static const bool made = [] {
        pool.setMaxThreadCount(2);
        pool.setObjectName(QStringLiteral("PictureReaders"));
        return true;
    }();
    Q_UNUSED(made);
    return pool;
}

} // namespace

PictureLoader::PictureLoader(QObject *parent) : QObject(parent), shared_(std::make_shared<Shared>())
{
    shared_->owner = this;
    cache_.setMaxCost(kCacheBytes);
}

PictureLoader::~PictureLoader()
{
    // Under the lock, a task that already read owner has posted before owner is cleared, and that
    // posted call is dropped along with this object. Bumping batch makes queued tasks return
    // before reading.
    QMutexLocker lock(&shared_->mutex);
    shared_->owner = nullptr;
    ++shared_->batch;
}

int PictureLoader::ReadsOnGuiThread()
{
    return guiThreadReads.load();
}

QString PictureLoader::key(const QString &name, QSize bound) const
{
    // The size comes first, so the same name at another bound or device pixel ratio is a separate
    // entry: a bound of 176 by 176 gives "176x176/" followed by the name.
    return QStringLiteral("%1x%2/").arg(bound.width()).arg(bound.height()) + name;
}

bool PictureLoader::Cached(const QString &name, QSize bound, QImage *image)
{
    // The cache keeps ownership of the pointer; the image is copied out, and the entry becomes the
    // most recently used.
    if (const QImage *found = cache_.object(key(name, bound))) {
        *image = *found;
        return true;
    }
    return false;
}

void PictureLoader::Request(int slot, const QString &name, const QString &storeDir, const QStringList &files,
                            QSize bound, bool cache)
{
    const quint64 batch = shared_->batch.load();
    readers().start([shared = shared_, slot, name, storeDir, files, bound, cache, batch] {
        // A task whose batch was bumped after the request returns before touching the disk.
        if (shared->batch.load() != batch)
            return;
        QString error;
        QImage image;
        const QString path = PictureFileInStore(storeDir, files);
        if (path.isEmpty())
            error = PictureLoader::tr("图片库中没有这个图片");
        else
            image = ReadScaledPicture(path, bound, &error);
        // Handed over under the lock: the loader is there until the result
        // is posted to it; posted results die with it.
        QMutexLocker lock(&shared->mutex);
        PictureLoader *owner = shared->owner;
        if (!owner)
            return;
        // Queued onto the loader's thread, so cache_ and the signal are used only there; the task
        // holds the lock until the event is posted.
        QMetaObject::invokeMethod(
            owner,
            [owner, slot, name, bound, cache, batch, image, error] {
                // A result is cached even when its batch is stale, so a later request finds it.
                // The cache owns the copy and charges its byte size, e.g. 123904 for a 32-bit 176
                // by 176 image.
                if (cache && !image.isNull())
                    owner->cache_.insert(owner->key(name, bound), new QImage(image), int(image.sizeInBytes()));
                // Only the current batch is emitted, because a slot number from before a Cancel
                // may now point at another item.
                if (owner->shared_->batch.load() == batch)
                    Q_EMIT owner->Loaded(slot, name, image, error);
            },
            Qt::QueuedConnection);
    });
}

void PictureLoader::Cancel()
{
    // Queued tasks return before reading; tasks already reading finish but emit nothing. Nothing
    // is waited for.
    ++shared_->batch;
}
