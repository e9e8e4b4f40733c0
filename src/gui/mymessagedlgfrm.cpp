#include "mymessagedlgfrm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

#include "export/exportplannedfiles.h"
#include "prompt.h"
#include "uifont.h"

namespace {

struct ChoiceButton {
    const char *name;
    const char16_t *caption;
    ExistingFileChoice value;
};

const ChoiceButton kButtons[] = {
    {"btnOverwrite", u"覆盖(&F)", efOverwrite},  {"btnOverwriteAll", u"全部覆盖(&G)", efOverwriteAll},
    {"btnMerge", u"合并(&M)", efMerge},          {"btnMergeAll", u"全部合并(&E)", efMergeAll},
    {"btnIgnore", u"忽略(&I)", efIgnore},        {"btnIgnoreAll", u"全部忽略(&N)", efIgnoreAll},
    {"btnCancel", u"取消(&C)", efCancel},
};

} // namespace

TMyMessageDlgFrm::TMyMessageDlgFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MyMessageDlgFrm"));
    setWindowTitle(QStringLiteral("导出数据选项"));
    setAccessibleName(windowTitle());
    setFont(UiFont());
    setFixedSize(660, 250);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("提示"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Image1->setFixedWidth(64);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("问题"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::NoFocus);
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, palette().color(QPalette::Window));
    Memo1->setPalette(p);

    auto *top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addWidget(Memo1, 1);

    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    for (const ChoiceButton &b : kButtons) {
        auto *button = new QPushButton(QString::fromUtf16(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        QString plain = button->text();
        button->setAccessibleName(plain.left(plain.indexOf(u'(')));
        button->setProperty("choice", int(b.value));
        button->setAutoDefault(false);
        const ExistingFileChoice value = b.value;
        connect(button, &QPushButton::clicked, this, [this, value] {
            value_ = value;
            accept();
        });
        row->addWidget(button);
        Buttons << button;
    }
    Buttons.first()->setDefault(true);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(12, 12, 12, 10);
    box->addLayout(top, 1);
    box->addLayout(row);

    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TMyMessageDlgFrm::SetQuestion(const QString &text)
{
    // The question's line breaks are CR LF.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Memo1->setPlainText(shown);
    Memo1->setAccessibleDescription(shown);
}

QPushButton *TMyMessageDlgFrm::Button(ExistingFileChoice choice) const
{
    for (QPushButton *b : Buttons)
        if (b->property("choice").toInt() == int(choice))
            return b;
    return nullptr;
}

ExistingFileChoice AskExistingPlannedFile(QWidget *parent, const QString &path)
{
    auto dialog = std::make_unique<TMyMessageDlgFrm>(parent);
    dialog->SetQuestion(PlannedFileExistsQuestion(path));
    Prompts().Exec(*dialog);
    return dialog->Value();
}
