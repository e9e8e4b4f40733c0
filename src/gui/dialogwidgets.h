#pragma once
#include <QGroupBox>
#include <QList>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// Small pieces the import and export dialogs share.

// An edit with an ellipsis button: a path typed or chosen with a picker.
// The widget carries the component's name; the focus goes to its edit.
class ButtonEdit : public QWidget {
    Q_OBJECT
public:
    ButtonEdit(const QString &name, const QString &accessibleName, QWidget *parent = nullptr);
    QString text() const;
    void setText(const QString &text);
    QLineEdit *Edit() const { return edit_; }
    QToolButton *Button() const { return button_; }

Q_SIGNALS:
    void ButtonClicked();

private:
    QLineEdit *edit_;
    QToolButton *button_;
};

// A titled group of radio buttons with an item index, as a radio group.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString &name, const QString &title, const QStringList &items, QWidget *parent = nullptr);
    int ItemIndex() const;
    // Out-of-range values choose the first item.
    void SetItemIndex(int index);
    QRadioButton *Button(int index) const { return buttons_.value(index); }
    int Count() const { return int(buttons_.size()); }

private:
    QList<QRadioButton *> buttons_;
};

// The bar along a dialog's bottom edge with its buttons at the right.
QWidget *ButtonBar(const QList<QPushButton *> &buttons, QWidget *parent);

// The filter of the CSV pickers, in the platform's form.
QString CsvPickerFilter();
// A chosen name that does not end in "csv" (in any letter case) gets ".csv".
QString WithCsvExtension(const QString &name);

// Sets a widget's name and the name screen readers give it.
template <class W>
W *Named(W *w, const QString &name, const QString &accessible)
{
    w->setObjectName(name);
    w->setAccessibleName(accessible);
    return w;
}

// A label, check box, radio button or group box showing `text`, which
// screen readers say too.
template <class W> W *Captioned(const QString &name, const QString &text, QWidget *parent)
{
    return Named(new W(text, parent), name, text);
}

// A caption without its accelerator: "&Q确定" and "覆盖(&F)" give the words.
QString WithoutAccelerator(const QString &caption);

// A push button; screen readers say its caption without the accelerator.
QPushButton *NamedButton(const QString &name, const QString &caption, QWidget *parent);

// The row "子目录名称格式: [prefix] + 子分类名称 + [suffix]" of the folder
// pages. `tag` makes the edits' names (ImDir: edtImDir_SubPreDef,
// edtImDir_SubSufDef); `labelNames` names the four labels, when given.
struct SubfolderPattern {
    QHBoxLayout *row;
    QLineEdit *prefix;
    QLineEdit *suffix; // "_子目录" until the settings say otherwise
};
SubfolderPattern BuildSubfolderPattern(const QString &tag, QWidget *parent, const QStringList &labelNames = {});

// The group "图片路径设置" of the folder pages: the picture folder named like
// the CSV file (chosen), "images" beside it, or a given folder. `tag` makes
// the names (ImDir: GbImDir_ImageDir, rbImDir_ImageDirSame, ...Fix,
// ...Given, btnImDir_ImageDir).
struct PictureModeGroup {
    QGroupBox *group = nullptr;
    QRadioButton *sameName = nullptr;
    QRadioButton *images = nullptr;
    QRadioButton *given = nullptr;
    ButtonEdit *folder = nullptr;
};
PictureModeGroup BuildPictureModeGroup(const QString &tag, QWidget *parent);
