// ferrowind-stripbench: the main window scrolled through a category of many
// items, each with five pictures of the picture store, with the picture
// strip showing and with it closed. Run offscreen.
//
//   ferrowind-stripbench make HOME ROWS PICTURES
//       a category of ROWS generic items whose 图片1..图片5 name pictures
//       drawn at random from PICTURES JPEG files (480 by 480) of the store
//   ferrowind-stripbench measure HOME RUNS STEPS
//
// measure moves the focus down STEPS rows, one row every 60 ms (a seller
// pressing ↓, slower than the strip's 40 ms pause, so that every item's
// pictures are read), from a new place for every run (reached before the
// timing starts); between the steps the GUI thread runs its events. Every event-loop turn is timed: the
// longest is the longest the window stood still. The runs alternate the
// strip shown and closed. Prints one JSON object.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRandomGenerator>
#include <QSplitter>
#include <QThread>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

#include "appsetup.h"
#include "categorytree.h"
#include "common/apphome.h"
#include "database/doaccess_category.h"
#include "database/doaccess_schema.h"
#include "database/tdm.h"
#include "desktopapp.h"
#include "itemgridmodel.h"
#include "itemgridview.h"
#include "mainfrm.h"
#include "pictureloader.h"
#include "picturestrip.h"

namespace {

constexpr int kStepMs = 60;

QImage drawnPicture(int n)
{
    QRandomGenerator r(quint32(n) + 1);
    QImage image(480, 480, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(int(r.bounded(360)), 120, 230));
    QPainter p(&image);
    // Shapes and noise, so that decoding is not trivially cheap.
    for (int k = 0; k < 60; ++k) {
        p.setBrush(QColor::fromHsv(int(r.bounded(360)), 200, 200));
        p.drawEllipse(int(r.bounded(480)), int(r.bounded(480)), 20 + int(r.bounded(120)), 20 + int(r.bounded(120)));
    }
    for (int y = 0; y < 480; y += 2)
        for (int x = 0; x < 480; x += 3)
            if (r.bounded(4) == 0)
                image.setPixel(x, y, r.generate() | 0xff000000u);
    return image;
}

int make(const QString &home, int rows, int pictures)
{
    AppHome::Set(home);
    const QString store = home + QStringLiteral("/images/");
    QDir().mkpath(store);
    for (int n = 0; n < pictures; ++n)
        if (!drawnPicture(n).save(store + QStringLiteral("p%1.jpg").arg(n), "JPG", 85))
            return 1;
    TDm dm;
    QString message;
    if (!DoAccess::StartDatabase(dm, &message)) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return 1;
    }
    const int cID = DoAccess::InsertCategory(dm, QStringLiteral("女装"), QString(), 0, true);
    QRandomGenerator r(7);
    TDm::Transaction tx(dm);
    for (int i = 0; i < rows; ++i) {
        QVariantList values{QStringLiteral("连衣裙 %1").arg(i), cID};
        for (int k = 0; k < 5; ++k)
            values << QStringLiteral("p%1").arg(r.bounded(pictures));
        dm.Run(QStringLiteral("INSERT INTO BaseData(商品名称, \"cID\", 图片1, 图片2, 图片3, 图片4, 图片5) "
                              "VALUES(?,?,?,?,?,?,?)"),
               values);
    }
    tx.Commit();
    std::printf("%d\n", cID);
    return 0;
}

struct Pass {
    double longestMs = 0;
    double p99Ms = 0;
    double medianMs = 0;
    int turns = 0;
    int thumbnails = 0; // thumbnails on screen when the focus moved on
};

int thumbnailsOnScreen(const PictureStrip &strip)
{
    int n = 0;
    for (int i = 0; i < strip.count(); ++i)
        n += strip.item(i)->data(Qt::UserRole).toInt() == 1 ? 1 : 0;
    return n;
}

// Moves the focus to `from` (not timed), then down `steps` rows, timing
// every event-loop turn.
Pass scroll(TMainFrm &w, int from, int steps)
{
    ItemTableView *v = w.CurrentGridView();
    ItemGridModel *m = v->ItemModel();
    const int column = m->ColumnOf(QStringLiteral("商品名称"));
    const auto moveTo = [&](int row) {
        const QModelIndex next = m->index(row, column);
        v->setCurrentIndex(next);
        v->scrollTo(next);
    };
    moveTo(from);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QApplication::processEvents();
    QList<double> turns;
    Pass pass;
    QElapsedTimer turn;
    for (int s = 1; s <= steps; ++s) {
        pass.thumbnails += thumbnailsOnScreen(*w.lvwPictures);
        QElapsedTimer step;
        step.start();
        turn.start();
        moveTo(from + s);
        QApplication::processEvents();
        turns << turn.nsecsElapsed() / 1e6;
        while (step.elapsed() < kStepMs) {
            QThread::usleep(500);
            turn.start();
            QApplication::processEvents();
            turns << turn.nsecsElapsed() / 1e6;
        }
    }
    std::sort(turns.begin(), turns.end());
    pass.longestMs = turns.last();
    pass.p99Ms = turns.at(turns.size() * 99 / 100);
    pass.medianMs = turns.at(turns.size() / 2);
    pass.turns = int(turns.size());
    return pass;
}

int measure(const QString &home, int runs, int steps)
{
    AppHome::Set(home);
    DesktopApp desktop;
    if (!desktop.Start())
        return 1;
    TMainFrm *w = desktop.MainFrm();
    w->resize(1100, 760);
    SelectCategoryNode(CategoryOf(w->tvwCat->topLevelItem(0))->cID, w->tvwCat);
    QApplication::processEvents();
    auto *split = w->findChild<QSplitter *>(QStringLiteral("cxSplitter3"));
    const QList<int> open = split->sizes();
    const qint64 rows = w->CurrentGridView()->ItemModel()->TotalRows();
    QJsonArray shownLongest, shownP99, shownMedian, closedLongest, closedP99, closedMedian, shownThumbs;
    int from = 1000;
    for (int run = 0; run < runs; ++run) {
        for (const bool shown : {true, false}) {
            split->setSizes(shown ? open : QList<int>{open[0] + open[1], 0});
            QApplication::processEvents();
            // Far from every place scrolled before; the grid reads the rows
            // it reaches as it does for a seller.
            from = int((from + 7919 * 13) % std::max<qint64>(1, rows - steps - 1));
            const Pass p = scroll(*w, from, steps);
            (shown ? shownLongest : closedLongest).append(p.longestMs);
            (shown ? shownP99 : closedP99).append(p.p99Ms);
            (shown ? shownMedian : closedMedian).append(p.medianMs);
            if (shown)
                shownThumbs.append(p.thumbnails);
        }
    }
    QJsonObject out{{"rows", double(rows)},
                    {"steps", steps},
                    {"step_ms", kStepMs},
                    {"shown_longest_ms", shownLongest},
                    {"shown_p99_ms", shownP99},
                    {"shown_median_ms", shownMedian},
                    {"closed_longest_ms", closedLongest},
                    {"closed_p99_ms", closedP99},
                    {"closed_median_ms", closedMedian},
                    {"thumbnails_shown", shownThumbs},
                    {"gui_thread_reads", PictureLoader::ReadsOnGuiThread()},
                    {"cache_bytes", double(PictureLoader::kCacheBytes)}};
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    AppSetup::BeforeApplication();
    QApplication app(argc, argv);
    AppSetup::Prepare(app);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == u"make")
        return make(args[2], args[3].toInt(), args[4].toInt());
    if (args.size() == 5 && args[1] == u"measure")
        return measure(args[2], args[3].toInt(), args[4].toInt());
    std::fputs("usage: ferrowind-stripbench make HOME ROWS PICTURES | measure HOME RUNS STEPS\n", stderr);
    return 2;
}
