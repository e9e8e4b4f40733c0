// The picture strip beside the description pane: the focused item's
// pictures as thumbnails from the picture store, a placeholder with its
// name for one that cannot be shown, the pictures of the item focused
// last (never late ones of an item before), the picture shown large.
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSplitter>

#include "database/doaccess_category.h"
#include "dialogtestutil.h"
#include "itemgridmodel.h"
#include "itemgridview.h"
#include "mainfrm.h"
#include "pictureloader.h"
#include "picturestrip.h"
#include "pictureviewer.h"

using guitest::AddItem;

namespace {

// What a thumbnail shows (Qt::UserRole of its item).
enum Shown { Reading = 0, Picture = 1, Placeholder = 2 };

bool writePicture(const QString &path, const QColor &colour, QSize size = QSize(400, 300))
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path);
}

struct Started : dialogtest::Started {
    PictureStrip *strip() { return w->lvwPictures; }
    QString store() { return home.Dir() + QStringLiteral("images/"); }
    // An item of the generic view with these pictures in 图片1, 图片2, ...
    qint64 item(int cID, const QString &name, const QStringList &pictures)
    {
        const qint64 bID = AddItem(dm(), cID, name).bID;
        for (int k = 0; k < pictures.size(); ++k)
            dm().Run(QStringLiteral("UPDATE BaseData SET 图片%1=? WHERE \"bID\"=?").arg(k + 1), {pictures[k], bID});
        return bID;
    }
    void showWindow()
    {
        w->OpenInterfaceData();
        w->show();
        w->resize(1100, 760);
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    void focus(int row)
    {
        ItemTableView *v = w->CurrentGridView();
        v->setCurrentIndex(v->ItemModel()->index(row, v->ItemModel()->ColumnOf(QStringLiteral("商品名称"))));
    }
    QStringList shown()
    {
        QStringList t;
        for (int i = 0; i < strip()->count(); ++i)
            t << strip()->item(i)->text() + u':' + QString::number(strip()->item(i)->data(Qt::UserRole).toInt());
        return t;
    }
    QColor middle(int row)
    {
        const QImage i = strip()->item(row)->icon().pixmap(PictureStrip::kThumb).toImage();
        return i.pixelColor(i.width() / 2, i.height() / 2);
    }
};

bool isRed(const QColor &c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }
bool isBlue(const QColor &c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; }

} // namespace

class TstPictureStrip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A stored picture as its thumbnail; a missing one, one that is no
    // picture, and one whose name leads out of the store (a picture lies
    // there) as a placeholder with the name.
    void thumbnailsAndPlaceholders()
    {
        Started s;
        QVERIFY(writePicture(s.store() + QStringLiteral("red.jpg"), Qt::red));
        QVERIFY(WriteAll(s.store() + QStringLiteral("broken.jpg"), "not a picture"));
        QVERIFY(writePicture(s.home.Path(QStringLiteral("outside.jpg")), Qt::red));
        const int cID = DoAccess::InsertCategory(s.dm(), QStringLiteral("女装"), QString(), 0, true);
        s.item(cID, QStringLiteral("连衣裙"), {QStringLiteral("red"), QStringLiteral("gone"),
                                            QStringLiteral("broken"), QStringLiteral("../outside")});
        s.showWindow();
        QTRY_VERIFY(s.strip()->count() == 4 && s.strip()->Settled());
        QCOMPARE(s.shown(), (QStringList{"red:1", "gone:2", "broken:2", "outside:2"}));
        QVERIFY(isRed(s.middle(0)));
        QVERIFY(s.strip()->item(1)->data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("无法显示")));
        QVERIFY(s.strip()->item(1)->toolTip().startsWith(QStringLiteral("gone")));
        QVERIFY(!s.strip()->accessibleName().isEmpty());
        QCOMPARE(PictureLoader::ReadsOnGuiThread(), 0);
    }

    // The strip follows the focus: the pictures of the item before leave at
    // once, and what was still being read for it never shows; an item seen
    // before comes from the cache.
    void focusChangeShowsTheNewItemsPictures()
    {
        Started s;
        // A's picture takes long to read (a large PNG is decoded whole),
        // B's is read at once.
        QVERIFY(writePicture(s.store() + QStringLiteral("a.png"), Qt::red, QSize(4000, 4000)));
        QVERIFY(writePicture(s.store() + QStringLiteral("b.jpg"), Qt::blue));
        const int cID = DoAccess::InsertCategory(s.dm(), QStringLiteral("女装"), QString(), 0, true);
        s.item(cID, QStringLiteral("B"), {QStringLiteral("b")});
        s.item(cID, QStringLiteral("A"), {QStringLiteral("a")});
        s.showWindow();
        QTRY_VERIFY(s.strip()->Settled() && s.strip()->count() == 1);
        QCOMPARE(s.shown(), QStringList{"b:1"});
        // A's picture is being read when B is focused again: A's leaves at
        // once, B's comes from the cache, A's late result never shows.
        s.focus(1);
        QTRY_VERIFY(s.strip()->count() == 1 && s.strip()->item(0)->text() == u"a");
        QVERIFY(!s.strip()->Settled());
        s.focus(0);
        QCOMPARE(s.strip()->count(), 0);
        QTRY_VERIFY(s.strip()->count() == 1);
        QVERIFY(s.strip()->Settled());
        QTest::qWait(1500); // room for the late result of A
        QCOMPARE(s.shown(), QStringList{"b:1"});
        QVERIFY(isBlue(s.middle(0)));
    }

    // Double-click: the picture large, captioned with its name; Esc closes
    // it. A picture that cannot be shown says so.
    void theLargeView()
    {
        Started s;
        QVERIFY(writePicture(s.store() + QStringLiteral("red.jpg"), Qt::red, QSize(640, 480)));
        const int cID = DoAccess::InsertCategory(s.dm(), QStringLiteral("女装"), QString(), 0, true);
        s.item(cID, QStringLiteral("连衣裙"), {QStringLiteral("red"), QStringLiteral("gone")});
        s.showWindow();
        QTRY_VERIFY(s.strip()->count() == 2 && s.strip()->Settled());
        const auto open = [&](int row) {
            QListWidgetItem *it = s.strip()->item(row);
            const QPoint at = s.strip()->visualItemRect(it).center();
            // A double-click as a person makes it: a click, then the second
            // press (Qt's test double-click alone leaves out the first).
            QTest::mouseClick(s.strip()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(s.strip()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            PictureViewFrm *viewer = s.w->findChild<PictureViewFrm *>(QStringLiteral("PictureViewFrm"));
            return QPointer<PictureViewFrm>(viewer);
        };
        QPointer<PictureViewFrm> viewer = open(0);
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->windowTitle(), QStringLiteral("查看图片 - red"));
        QTRY_VERIFY(viewer->HasPicture());
        const QLabel *picture = viewer->findChild<QLabel *>(QStringLiteral("lblPicture"));
        QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), QSize(640, 480));
        QTRY_VERIFY(picture->width() >= 640 && picture->height() >= 480); // shown whole
        QTest::keyClick(viewer, Qt::Key_Escape);
        QTRY_VERIFY(!viewer);

        viewer = open(1);
        QVERIFY(viewer);
        QTRY_VERIFY(viewer->Message().startsWith(QStringLiteral("无法显示图片 gone")));
        QVERIFY(!viewer->HasPicture());
        viewer->close();
    }

    // A strip closed with its splitter looks nothing up; opened again, it
    // shows the focused item's pictures.
    void aClosedStripReadsNothing()
    {
        Started s;
        QVERIFY(writePicture(s.store() + QStringLiteral("a.jpg"), Qt::red));
        QVERIFY(writePicture(s.store() + QStringLiteral("b.jpg"), Qt::blue));
        const int cID = DoAccess::InsertCategory(s.dm(), QStringLiteral("女装"), QString(), 0, true);
        s.item(cID, QStringLiteral("A"), {QStringLiteral("a")});
        s.item(cID, QStringLiteral("B"), {QStringLiteral("b")});
        s.showWindow();
        auto *split = Child<QSplitter>(*s.w, "cxSplitter3");
        const QList<int> open = split->sizes();
        split->setSizes({open[0] + open[1], 0});
        QTRY_COMPARE(split->sizes().at(1), 0);
        s.focus(1);
        QTest::qWait(100);
        QCOMPARE(s.strip()->count(), 0);
        split->setSizes(open);
        QTRY_VERIFY(s.strip()->count() == 1 && s.strip()->Settled());
        QCOMPARE(s.shown(), QStringList{"b:1"});
    }
};

QTEST_MAIN(TstPictureStrip)
#include "tst_picturestrip.moc"
