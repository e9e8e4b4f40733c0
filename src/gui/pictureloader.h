#pragma once
#include <QCache>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QStringList>

#include <atomic>
#include <memory>

// Reads pictures of the picture store off the GUI thread: two reading
// threads shared by every loader, each picture read scaled down while it is
// decoded (QImageReader), never from the network. Thumbnails are kept in an LRU
// cache of at most kCacheBytes of image memory (an 88 by 88 thumbnail takes
// 30 KiB, so at least 540 of them); large views are not kept.
//
// Every request belongs to a batch: Cancel() starts a new one; a request of
// an old batch that has not started is dropped when its turn comes, one
// that has started delivers nothing. A loader that goes away waits for no
// reading either.
class PictureLoader : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kCacheBytes = 16 * 1024 * 1024;

    explicit PictureLoader(QObject *parent = nullptr);
    ~PictureLoader() override;

    // A picture that was read before at this size, from the cache.
    bool Cached(const QString &name, QSize bound, QImage *image);
    // Reads the first of `files` (names inside `storeDir`) that is a file
    // of the store, scaled to fit `bound` (never enlarged). Delivers
    // Loaded() later on the GUI thread, unless Cancel() came first.
    // `cache`: keep the result (thumbnails).
    void Request(int slot, const QString &name, const QString &storeDir, const QStringList &files, QSize bound,
                 bool cache);
    void Cancel();

    // How many pictures were decoded on the GUI thread (always none; the
    // benchmark reports it).
    static int ReadsOnGuiThread();

Q_SIGNALS:
    // `image` is null when no file of the store could be read; `error`
    // then says why.
    void Loaded(int slot, const QString &name, const QImage &image, const QString &error);

private:
    QString key(const QString &name, QSize bound) const;

    // What the reading threads share with the loader, which may go away
    // while they read.
    struct Shared;
    QCache<QString, QImage> cache_;
    std::shared_ptr<Shared> shared_;
};

// Reads a picture scaled to fit `bound` (never enlarged); null with the
// reason when it cannot be read. Safe on any thread.
QImage ReadScaledPicture(const QString &path, QSize bound, QString *error);
