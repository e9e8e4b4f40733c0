/*
 * Builds the small widgets and rows that the import and export dialogs share, giving each piece an
 * object name and a screen-reader name as it is made. Named and Captioned from the header set
 * those names. ButtonEdit, RadioGroup, the sub-folder pattern row and the picture-folder group are
 * assembled from them and handed back to the dialog, which lays them out and connects the picker
 * signals. The free text helpers turn picked file names and captions into the forms that the
 * dialogs keep or announce.
 */
#include "dialogwidgets.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogtexts.h"

ButtonEdit::ButtonEdit(const QString &name, const QString &accessibleName, QWidget *parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this))
{
    setObjectName(name);
    setAccessibleName(accessibleName);
    edit_->setObjectName(name + QStringLiteral("_edit"));
    edit_->setAccessibleName(accessibleName);
    button_->setObjectName(name + QStringLiteral("_button"));
    button_->setText(QStringLiteral("..."));
    // The button is read as the field's name followed by the browse text, so two browse buttons in
    // one dialog can still be told apart.
    button_->setAccessibleName(accessibleName + u' ' + DialogTexts::Browse());
    button_->setToolTip(DialogTexts::Browse());
    // The button takes focus only by Tab, so a mouse click leaves the focus where it was. The
    // focus proxy below sends focus given to the widget on to the edit.
    button_->setFocusPolicy(Qt::TabFocus);
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(1);
    box->addWidget(edit_, 1);
    box->addWidget(button_);
    setFocusProxy(edit_);
    connect(button_, &QToolButton::clicked, this, &ButtonEdit::ButtonClicked);
}

QString ButtonEdit::text() const { return edit_->text(); }

void ButtonEdit::setText(const QString &text)
{
    edit_->setText(text);
    // Putting the cursor at 0 makes a long path show its beginning rather than its end.
    edit_->setCursorPosition(0);
}

RadioGroup::RadioGroup(const QString &name, const QString &title, const QStringList &items, QWidget *parent)
    : QGroupBox(title, parent)
{
    setObjectName(name);
    setAccessibleName(title);
    auto *box = new QVBoxLayout(this);
    box->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        // Buttons are named after the group plus their index; for example, "RgExDir_Range" gives
        // RgExDir_Range0, RgExDir_Range1, and so on.
        b->setObjectName(name + QString::number(i));
        b->setAccessibleName(items.at(i));
        box->addWidget(b);
        buttons_ << b;
    }
    // Radio buttons that share this parent are exclusive, so a fresh non-empty group has exactly
    // one checked.
    if (!buttons_.isEmpty())
        buttons_.first()->setChecked(true);
}

int RadioGroup::ItemIndex() const
{
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_.at(i)->isChecked())
            return i;
    return -1;
}

void RadioGroup::SetItemIndex(int index)
{
    if (buttons_.isEmpty())
        return;
    // With three items, SetItemIndex(5) and SetItemIndex(-1) both check item 0.
    if (index < 0 || index >= buttons_.size())
        index = 0;
    buttons_.at(index)->setChecked(true);
}

QString CsvPickerFilter()
{
    // The packages are TAB-separated, whatever their extension says. "*"
    // rather than "*.*": on this platform file names need no dot.
    return QCoreApplication::translate("DialogTexts", "助理数据包（制表符分隔的CSV文件） (*.csv);;所有文件 (*)");
}

QString WithCsvExtension(const QString &name)
{
    // Only the last three characters are compared. "data" becomes "data.csv", "data.txt" becomes
    // "data.txt.csv", and "data.CSV" stays as it is.
    if (name.right(3).toUpper() != u"CSV")
        return name + QStringLiteral(".csv");
    return name;
}

QWidget *ButtonBar(const QList<QPushButton *> &buttons, QWidget *parent)
{
    auto *bar = new QFrame(parent);
    bar->setObjectName(QStringLiteral("ButtonBar"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);
    // The stretch before the buttons pushes them to the right edge. Adding them to the row
    // reparents them to the bar.
    row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return bar;
}

QString WithoutAccelerator(const QString &caption)
{
    QString plain = caption;
    // Three cases are checked in this order. "覆盖(&F)" is cut before "(&", giving "覆盖". "&Q确定"
    // loses its first two characters, giving "确定". Any other caption just loses each '&'.
    const qsizetype open = plain.indexOf(QStringLiteral("(&"));
    if (open >= 0)
        return plain.left(open);
    if (plain.startsWith(u'&'))
        plain.remove(0, 2);
    return plain.remove(u'&');
}

QPushButton *NamedButton(const QString &name, const QString &caption, QWidget *parent)
{
    return Named(new QPushButton(caption, parent), name, WithoutAccelerator(caption));
}

SubfolderPattern BuildSubfolderPattern(const QString &tag, QWidget *parent, const QStringList &labelNames)
{
    const QStringList texts{DialogTexts::SubfolderPattern(), QStringLiteral("+"), DialogTexts::SubcategoryName(),
                            QStringLiteral("+")};
    QList<QLabel *> labels;
    for (qsizetype i = 0; i < texts.size(); ++i)
        labels << Captioned<QLabel>(labelNames.value(i), texts.at(i), parent);
    SubfolderPattern p;
    p.prefix = Named(new QLineEdit(parent), QStringLiteral("edt%1_SubPreDef").arg(tag), DialogTexts::SubfolderPrefix());
    p.suffix = Named(new QLineEdit(DialogTexts::DefaultSubfolderSuffix(), parent),
                     QStringLiteral("edt%1_SubSufDef").arg(tag), DialogTexts::SubfolderSuffix());
    for (QLineEdit *e : {p.prefix, p.suffix})
        e->setFixedWidth(110);
    labels.first()->setBuddy(p.prefix);
    // The row has no parent, so the caller must add it to a layout, which then owns it.
    p.row = new QHBoxLayout;
    p.row->addWidget(labels.at(0));
    p.row->addWidget(p.prefix);
    p.row->addWidget(labels.at(1));
    p.row->addWidget(labels.at(2));
    p.row->addWidget(labels.at(3));
    p.row->addWidget(p.suffix);
    p.row->addStretch(1);
    return p;
}

PictureModeGroup BuildPictureModeGroup(const QString &tag, QWidget *parent)
{
    PictureModeGroup g;
    g.group = Captioned<QGroupBox>(QStringLiteral("Gb%1_ImageDir").arg(tag), DialogTexts::PictureFolders(), parent);
    g.sameName = Captioned<QRadioButton>(QStringLiteral("rb%1_ImageDirSame").arg(tag),
                                         DialogTexts::PictureFolderSameName(), g.group);
    // The radios share g.group as their parent, so they are exclusive only among themselves; the
    // same-name folder starts checked.
    g.sameName->setChecked(true);
    g.images = Captioned<QRadioButton>(QStringLiteral("rb%1_ImageDirFix").arg(tag), DialogTexts::PictureFolderImages(),
                                       g.group);
    g.given = Captioned<QRadioButton>(QStringLiteral("rb%1_ImageDirGiven").arg(tag), DialogTexts::PictureFolderGiven(),
                                      g.group);
    // The folder edit shares a row with the given-folder radio and takes the spare width with
    // stretch 1. With tag "ExDir" it is named btnExDir_ImageDir.
    g.folder = new ButtonEdit(QStringLiteral("btn%1_ImageDir").arg(tag), DialogTexts::GivenPictureFolder(), g.group);
    auto *given = new QHBoxLayout;
    given->addWidget(g.given);
    given->addWidget(g.folder, 1);
    auto *box = new QVBoxLayout(g.group);
    box->setSpacing(2);
    box->addWidget(g.sameName);
    box->addWidget(g.images);
    box->addLayout(given);
    return g;
}
