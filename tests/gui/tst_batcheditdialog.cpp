// The batch edit dialog: its preview and count following what is typed,
// what it refuses, and the edit and its undo as the main window runs them.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "batcheditfrm.h"
#include "database/doaccess_category.h"
#include "dialogtestutil.h"
#include "dialogwidgets.h"
#include "importdatafrm.h"
#include "itemgridmodel.h"
#include "mainfrm.h"

using DoAccess::GridQuery;
using guitest::AddItem;

namespace {

struct Started : dialogtest::Started {
    int cat = 0;
    QList<qint64> ids;

    // A category of three items priced 10, 20 and 30 with quantities 1, 2
    // and 3, the first one checked, each with its Taobao copy.
    void addItems()
    {
        cat = DoAccess::InsertCategory(dm(), QStringLiteral("夏装"), QString(), 0, true);
        for (int i = 0; i < 3; ++i) {
            const qint64 id = AddItem(dm(), cat, QStringLiteral("T恤%1").arg(i), i == 0 ? -1 : 0, true).bID;
            for (const char *sql : {"UPDATE BaseData SET 商品价格=?, 商品数量=? WHERE \"bID\"=?",
                                    "UPDATE BabyData SET 宝贝价格=?, 宝贝数量=? WHERE \"bID\"=?"})
                dm().Run(QString::fromUtf8(sql), {10 * (i + 1), i + 1, id});
            ids << id;
        }
        w->OpenInterfaceData();
    }
    double price(int row) { return w->Model(GridQuery::Base)->Value(row, QStringLiteral("商品价格")).toDouble(); }
    QString title(int row) { return w->Model(GridQuery::Base)->Value(row, QStringLiteral("商品名称")).toString(); }
    QAction *undo() { return w->Action(QStringLiteral("actUndoBatchEdit")); }
    // The next "批量修改..." types into the dialog and presses "确定".
    void edit(const std::function<void(TBatchEditFrm &)> &type)
    {
        onNext<TBatchEditFrm>([type](TBatchEditFrm &f) {
            type(f);
            QTRY_VERIFY(Child<QPushButton>(f, "cxButton1")->isEnabled());
            Child<QPushButton>(f, "cxButton1")->click();
        });
        trigger("actBatchEdit");
    }
};

QString cell(TBatchEditFrm &f, int row, int column)
{
    const QTableWidgetItem *i = Child<QTableWidget>(f, "grdPreview")->item(row, column);
    return i ? i->text() : QString();
}

} // namespace

class TstBatchEditDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void previewAndCountFollowWhatIsTyped()
    {
        Started s;
        s.addItems();
        TBatchEditFrm f(s.dm(), s.cat);
        f.FormCreate();
        f.show();
        auto *ok = Child<QPushButton>(f, "cxButton1");
        auto *count = Child<QLabel>(f, "lblCount");
        // One item is checked: the dialog takes the checked ones.
        QVERIFY(Child<QRadioButton>(f, "rbCheckedItems")->isChecked());
        QCOMPARE(Child<QRadioButton>(f, "rbCheckedItems")->text(), QStringLiteral("勾选的宝贝(&K)（1 件）"));
        QCOMPARE(Child<QRadioButton>(f, "rbAllItems")->text(), QStringLiteral("全部宝贝(&A)（3 件）"));
        QCOMPARE(Child<QRadioButton>(f, "rbAllItems")->accessibleName(), QStringLiteral("全部宝贝（3 件）"));
        QVERIFY(!ok->isEnabled()); // nothing to change yet

        Child<QLineEdit>(f, "edtPrice")->setText(QStringLiteral("*1.2+5"));
        QVERIFY(!ok->isEnabled()); // until the preview has caught up
        QTRY_COMPARE(count->text(), QStringLiteral("将修改 1 件宝贝（共 1 件）"));
        QVERIFY(ok->isEnabled());
        QCOMPARE(cell(f, 0, 0), QStringLiteral("T恤0"));
        QCOMPARE(cell(f, 0, 1), QStringLiteral("10"));
        QCOMPARE(cell(f, 0, 2), QStringLiteral("17"));

        Child<QRadioButton>(f, "rbAllItems")->setChecked(true);
        Child<QComboBox>(f, "cbbRounding")->setCurrentIndex(4); // up to an ending, ".9" offered
        Child<QLineEdit>(f, "edtTitlePrefix")->setText(QStringLiteral("[新]"));
        QTRY_COMPARE(count->text(), QStringLiteral("将修改 3 件宝贝（共 3 件）"));
        QCOMPARE(Child<QTableWidget>(f, "grdPreview")->rowCount(), 3);
        QCOMPARE(cell(f, 1, 1), QStringLiteral("[新]T恤1"));
        QCOMPARE(cell(f, 1, 3), QStringLiteral("29.9")); // 20*1.2+5 = 29 → 29.9
        QVERIFY(!Child<QLabel>(f, "lblProblem")->isVisible());
        // Nothing was written by the preview.
        QCOMPARE(guitest::Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE 商品价格=10")), 1);
    }

    // What cannot be read shows in red, in the seller's words, and keeps
    // "确定" disabled.
    void unreadableChoicesDisableOk_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("price") << "edtPrice" << "*x" << "价格“*x”看不懂。";
        QTest::newRow("price without a number") << "edtPrice" << "+" << "价格“+”看不懂。";
        QTest::newRow("quantity") << "edtQuantity" << "2" << "数量“2”看不懂。";
        QTest::newRow("ending") << "edtRoundEnding" << ".0.9" << "尾数“.0.9”看不懂。";
        QTest::newRow("replacement without the text to replace") << "edtReplaceNew" << "新" << "请填写名称中要替换的文字。";
    }
    void unreadableChoicesDisableOk()
    {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        Started s;
        s.addItems();
        TBatchEditFrm f(s.dm(), s.cat);
        f.FormCreate();
        f.show();
        Child<QComboBox>(f, "cbbRounding")->setCurrentIndex(4);
        Child<QLineEdit>(f, "edtTitleSuffix")->setText(QStringLiteral("包邮"));
        QTRY_VERIFY(Child<QPushButton>(f, "cxButton1")->isEnabled());
        Child<QLineEdit>(f, qPrintable(edit))->setText(text);
        auto *label = Child<QLabel>(f, "lblProblem");
        QTRY_VERIFY(label->isVisible());
        QVERIFY2(label->text().startsWith(problem), qPrintable(label->text()));
        QVERIFY(!Child<QPushButton>(f, "cxButton1")->isEnabled());
        QCOMPARE(Child<QTableWidget>(f, "grdPreview")->rowCount(), 0);
        QVERIFY(Child<QLabel>(f, "lblCount")->text().isEmpty());
    }

    // A title beyond Taobao's 60 characters: the core's refusal names the
    // item through the prompt, the dialog stays open, nothing changes.
    void refusalIsShownAndNothingChanges()
    {
        Started s;
        s.addItems();
        TBatchEditFrm f(s.dm(), s.cat);
        f.FormCreate();
        f.show();
        Child<QRadioButton>(f, "rbAllItems")->setChecked(true);
        Child<QLineEdit>(f, "edtTitlePrefix")->setText(QString(29, QChar(0x65b0))); // 29 × 新: 58 + 4 of "T恤0"
        QTRY_VERIFY(Child<QLabel>(f, "lblProblem")->isVisible());
        QVERIFY(Child<QPushButton>(f, "cxButton1")->isEnabled());
        Child<QPushButton>(f, "cxButton1")->click();
        QCOMPARE(s.prompt.messages.size(), 1);
        QCOMPARE(s.prompt.messages.first().icon, Prompt::Icon::Warning);
        for (qint64 id : s.ids)
            QVERIFY2(s.prompt.LastText().contains(QString::number(id)), qPrintable(s.prompt.LastText()));
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(guitest::Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE 商品名称 LIKE 'T恤%'")), 3);
    }

    // The edit from the main window: the grid shows the new values, the
    // status bar counts them; undo puts them back once; a second edit and
    // an import each end the undo of the edit before.
    void editAndUndoFromTheMainWindow()
    {
        Started s;
        s.addItems();
        QVERIFY(!s.undo()->isEnabled());
        QVERIFY(s.w->findChild<QMenu *>(QStringLiteral("mnuRedact"))->actions().contains(s.undo()));
        QVERIFY(s.w->pmGrid->actions().contains(s.w->Action(QStringLiteral("actBatchEdit"))));

        s.edit([](TBatchEditFrm &f) {
            Child<QRadioButton>(f, "rbAllItems")->setChecked(true);
            Child<QLineEdit>(f, "edtPrice")->setText(QStringLiteral("+5"));
        });
        QCOMPARE((QList<double>{s.price(0), s.price(1), s.price(2)}), (QList<double>{15, 25, 35}));
        QCOMPARE(s.w->StatusText(1), QStringLiteral("批量修改了 3 件宝贝"));
        // Every copy follows the generic row.
        QCOMPARE(guitest::Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BabyData WHERE 宝贝价格=15")), 1);
        QVERIFY(s.undo()->isEnabled());

        s.undo()->trigger();
        QCOMPARE((QList<double>{s.price(0), s.price(1), s.price(2)}), (QList<double>{10, 20, 30}));
        QCOMPARE(guitest::Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BabyData WHERE 宝贝价格=10")), 1);
        QCOMPARE(s.w->StatusText(1), QStringLiteral("已撤销批量修改，3 件宝贝恢复原值"));
        QVERIFY(!s.undo()->isEnabled());

        // Two edits: undo takes back only the second.
        s.edit([](TBatchEditFrm &f) { Child<QLineEdit>(f, "edtPrice")->setText(QStringLiteral("=99")); });
        s.edit([](TBatchEditFrm &f) { Child<QLineEdit>(f, "edtTitleSuffix")->setText(QStringLiteral("包邮")); });
        QCOMPARE(s.title(0), QStringLiteral("T恤0包邮"));
        s.undo()->trigger();
        QCOMPARE(s.title(0), QStringLiteral("T恤0"));
        QCOMPARE(s.price(0), 99.0);
        QVERIFY(!s.undo()->isEnabled());

        // An import ends the undo.
        s.edit([](TBatchEditFrm &f) { Child<QLineEdit>(f, "edtQuantity")->setText(QStringLiteral("=7777")); });
        QVERIFY(s.undo()->isEnabled());
        const QString pkg = s.home.Path(QStringLiteral("pkg/新货.csv"));
        QVERIFY(dialogtest::Package(QStringLiteral("tb4"), 2, pkg, false));
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            Child<ButtonEdit>(f, "btnImFile")->setText(pkg);
            Child<QCheckBox>(f, "chkImFile_ImageCheck")->setChecked(false);
            Child<QPushButton>(f, "cxButton1")->click();
        });
        s.trigger("actImportTB");
        QCOMPARE(s.prompt.Headlines().last(), QStringLiteral("导入成功！"));
        QVERIFY(!s.undo()->isEnabled());
        QCOMPARE(guitest::Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE 商品数量=7777")), 1);
    }
};

QTEST_MAIN(TstBatchEditDialog)
#include "tst_batcheditdialog.moc"
