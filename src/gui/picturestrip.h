#pragma once
#include <QListWidget>
#include <QTimer>

#include <functional>

#include "database/item_pictures.h"

class PictureLoader;

// The strip beside the description pane: the focused item's pictures as
// thumbnails from the picture store, each with its name; a picture that is
// missing or cannot be read shows a placeholder with its name.
// Double-click (or Enter) shows the picture large.
//
// The GUI never waits for a picture: the thumbnails are read by a
// PictureLoader and come in as they are ready; an item focused later
// drops what is still being read for the one before. While the strip is
// hidden (its splitter closed) nothing is looked up or read.
class PictureStrip : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kThumb = 88;

    // Finds where in the store an item's pictures may lie (the database,
    // through the core); returns them without files when it cannot say.
    using Resolver = std::function<QList<DoAccess::PictureFile>(const QStringList &names)>;

    explicit PictureStrip(Resolver resolve, QWidget *parent = nullptr);

    // Shows these pictures (names, in order) of the focused item.
    void ShowItem(const QStringList &names);
    QStringList Names() const { return names_; }
    // Whether every thumbnail of the item is shown (read or placeholder).
    bool Settled() const { return pending_ == 0 && !refresh_.isActive(); }
    // The picture at `row` shown large (the viewer dialog, modeless).
    void ShowLarge(int row);
    PictureLoader *Loader() const { return loader_; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool shown() const;
    void refresh();
    void loaded(int slot, const QString &name, const QImage &image, const QString &error);

    Resolver resolve_;
    PictureLoader *loader_;
    QTimer refresh_;
    QStringList names_;
    QList<DoAccess::PictureFile> files_;
    bool stale_ = false; // names_ changed while the strip was hidden
    int pending_ = 0;
};

// A thumbnail-sized placeholder for a picture that could not be shown,
// with its name.
QPixmap PicturePlaceholder(const QString &name, int size, qreal ratio);
