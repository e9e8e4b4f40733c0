/*
 * Shows the focused item's pictures as a strip of thumbnails without the GUI waiting on them.
 * ShowItem stores the names, cancels the loader's batch, empties the list and sets stale_. A 40 ms
 * single-shot timer then calls refresh, but only while the strip is visible with room; show,
 * resize and parent-resize events restart that timer while stale_ is set. refresh resolves the
 * names to store files, shows cached thumbnails at once and requests the rest, counting them in
 * pending_. loaded fills each slot as its result arrives.
 */
#include "picturestrip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include "common/storefiles.h"
#include "pictureloader.h"
#include "pictureviewer.h"

namespace {

// What a thumbnail shows (Qt::UserRole), for the tests and the viewer.
enum Shown { Reading = 0, Picture = 1, Placeholder = 2 };

// Waits this long after a focus change before looking anything up, so that
// a key held down does not start a lookup for every row it passes.
constexpr int kSettleMs = 40;

// Draws into a pixmap of size times ratio device pixels, shown at size logical pixels. The frame
// rect ends at size - 1 so its one-pixel pen stays inside. With size 88 and ratio 2, the pixmap is
// 176 by 176 and draw gets a 79 by 79 rect at (4, 4). A null draw gives the empty frame shown
// while reading.
QPixmap framed(int size, qreal ratio, const std::function<void(QPainter &, const QRect &)> &draw)
{
    QPixmap pm(QSize(size, size) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QRect r(0, 0, size - 1, size - 1);
    p.setPen(QColor(0xb0, 0xb0, 0xb0));
    p.setBrush(QColor(0xf4, 0xf4, 0xf4));
    p.drawRect(r);
    if (draw)
        draw(p, r.adjusted(4, 4, -4, -4));
    return pm;
}

} // namespace

QPixmap PicturePlaceholder(const QString &name, int size, qreal ratio)
{
    // The upper half says the picture cannot be shown. The lower half, 2 pixels further down,
    // holds the name elided in the middle to the inner width.
    return framed(size, ratio, [&](QPainter &p, const QRect &r) {
        p.setPen(QColor(0x80, 0x80, 0x80));
        const QFontMetrics fm(p.font());
        p.drawText(r.adjusted(0, 0, 0, -r.height() / 2), Qt::AlignHCenter | Qt::AlignBottom,
                   PictureStrip::tr("无法显示"));
        p.drawText(r.adjusted(0, r.height() / 2 + 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   fm.elidedText(name, Qt::ElideMiddle, r.width()));
    });
}

PictureStrip::PictureStrip(Resolver resolve, QWidget *parent)
    : QListWidget(parent), resolve_(std::move(resolve)), loader_(new PictureLoader(this))
{
    setObjectName(QStringLiteral("lvwPictures"));
    setAccessibleName(tr("宝贝图片"));
    setAccessibleDescription(tr("焦点宝贝的图片；双击查看大图"));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(kThumb, kThumb));
    // Each cell has room for the thumbnail, a margin, and one line of the name.
    setGridSize(QSize(kThumb + 16, kThumb + fontMetrics().height() + 6));
    setTextElideMode(Qt::ElideMiddle);
    setUniformItemSizes(true);
    refresh_.setSingleShot(true);
    refresh_.setInterval(kSettleMs);
    connect(&refresh_, &QTimer::timeout, this, &PictureStrip::refresh);
    connect(loader_, &PictureLoader::Loaded, this, &PictureStrip::loaded);
    // itemActivated is raised on double-click or Enter, depending on the platform; the row of the
    // item picks the file.
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *it) { ShowLarge(row(it)); });
    // The box around the strip is what its splitter opens and closes.
    if (parent)
        parent->installEventFilter(this);
}

bool PictureStrip::shown() const
{
    // Closed with the splitter: the strip's box has no room left.
    return isVisible() && !visibleRegion().isEmpty();
}

void PictureStrip::ShowItem(const QStringList &names)
{
    // The same names again do nothing, unless a lookup is still owed for them.
    if (names == names_ && !stale_)
        return;
    names_ = names;
    // What was being read for the item before is of no use any more, and
    // its pictures leave at once.
    loader_->Cancel();
    // pending_ restarts at 0, since the cancelled requests will never be counted down.
    pending_ = 0;
    files_.clear();
    clear();
    // Set even when shown, and refresh clears it. While the strip is hidden, the flag waits for
    // showEvent or a resize.
    stale_ = true;
    if (shown())
        refresh_.start();
}

void PictureStrip::showEvent(QShowEvent *event)
{
    QListWidget::showEvent(event);
    if (stale_)
        refresh_.start();
}

void PictureStrip::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    // Started only when not already running, so a stream of resize events does not keep pushing
    // the refresh back.
    if (stale_ && shown() && !refresh_.isActive())
        refresh_.start();
}

bool PictureStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && stale_ && !refresh_.isActive())
        QTimer::singleShot(0, this, [this] {
            if (stale_ && shown())
                refresh_.start();
        });
    return QListWidget::eventFilter(watched, event);
}

void PictureStrip::refresh()
{
    // While hidden, stale_ stays set and the lookup waits for the strip to be shown.
    if (!shown())
        return;
    stale_ = false;
    // resolve_ is not called for an item without pictures.
    files_ = names_.isEmpty() ? QList<DoAccess::PictureFile>() : resolve_(names_);
    const QString store = PictureStoreDir();
    const QSize bound(kThumb, kThumb);
    const qreal ratio = devicePixelRatioF();
    for (int slot = 0; slot < files_.size(); ++slot) {
        const DoAccess::PictureFile &f = files_.at(slot);
        auto *it = new QListWidgetItem(this);
        it->setText(f.name);
        it->setToolTip(f.name);
        it->setData(Qt::AccessibleTextRole, tr("图片%1：%2").arg(slot + 1).arg(f.name));
        QImage cached;
        // The bound is in device pixels: at ratio 1.5 a thumbnail is read and cached at 132 by
        // 132, and another ratio looks up other cache entries.
        if (loader_->Cached(f.name, bound * ratio, &cached)) {
            loaded(slot, f.name, cached, QString());
            continue;
        }
        // Until its result comes, the slot shows the empty frame and counts in pending_. The slot
        // number is the row, which loaded uses to find the item.
        it->setIcon(framed(kThumb, ratio, nullptr));
        it->setData(Qt::UserRole, Reading);
        ++pending_;
        loader_->Request(slot, f.name, store, f.files, bound * ratio, true);
    }
}

void PictureStrip::loaded(int slot, const QString &name, const QImage &image, const QString &error)
{
    QListWidgetItem *it = item(slot);
    // A result for a row that now holds another name, after a newer ShowItem, is dropped.
    if (!it || it->text() != name)
        return;
    // Counted down only while the slot is still Reading, so each request is counted once and
    // Settled() becomes true when all have been answered.
    if (it->data(Qt::UserRole).toInt() == Reading && pending_ > 0)
        --pending_;
    const qreal ratio = devicePixelRatioF();
    if (image.isNull()) {
        it->setIcon(PicturePlaceholder(name, kThumb, ratio));
        it->setData(Qt::UserRole, Placeholder);
        it->setToolTip(tr("%1\n无法显示：%2").arg(name, error));
        it->setData(Qt::AccessibleTextRole, tr("图片%1：%2，无法显示").arg(slot + 1).arg(name));
        return;
    }
    QPixmap pm = QPixmap::fromImage(image);
    // The image is in device pixels; setting the ratio shows it at kThumb logical pixels.
    pm.setDevicePixelRatio(ratio);
    it->setIcon(pm);
    it->setData(Qt::UserRole, Picture);
}

void PictureStrip::ShowLarge(int row)
{
    // A row outside files_, such as -1, does nothing.
    if (row < 0 || row >= files_.size())
        return;
    const DoAccess::PictureFile &f = files_.at(row);
    auto *viewer = new PictureViewFrm(f.name, PictureStoreDir(), f.files, window());
    // The viewer is deleted when closed, or along with its parent window.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->open();
}
