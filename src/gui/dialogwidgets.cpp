#include "dialogwidgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/messages.h"

ButtonEdit::ButtonEdit(const QString &name, const QString &accessibleName, QWidget *parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this))
{
    setObjectName(name);
    setAccessibleName(accessibleName);
    edit_->setObjectName(name + QStringLiteral("_edit"));
    edit_->setAccessibleName(accessibleName);
    button_->setObjectName(name + QStringLiteral("_button"));
    button_->setText(QStringLiteral("..."));
    button_->setAccessibleName(accessibleName + QStringLiteral(" 浏览..."));
    button_->setToolTip(QStringLiteral("浏览..."));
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
        b->setObjectName(name + QString::number(i));
        b->setAccessibleName(items.at(i));
        box->addWidget(b);
        buttons_ << b;
    }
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
    if (index < 0 || index >= buttons_.size())
        index = 0;
    buttons_.at(index)->setChecked(true);
}

QString CsvPickerFilter()
{
    // "*" rather than "*.*": on this platform file names need no dot.
    return QStringLiteral("逗号分隔符文件 (*.csv);;All Files (*)");
}

QString WithCsvExtension(const QString &name)
{
    if (name.right(3).toUpper() != u"CSV")
        return name + QStringLiteral(".csv");
    return name;
}

QString SettingsLoadFailedText()
{
    return QStringLiteral("初始化参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！")
           + SupportContactBlock();
}

QString SettingsSaveFailedText()
{
    return QStringLiteral("保存参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！")
           + SupportContactBlock();
}

QWidget *ButtonBar(const QList<QPushButton *> &buttons, QWidget *parent)
{
    auto *bar = new QFrame(parent);
    bar->setObjectName(QStringLiteral("ButtonBar"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);
    row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return bar;
}
