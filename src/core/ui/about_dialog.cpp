/*
 * Builds a fixed-size modal box that shows the program's icon, title, bit width, version and
 * notice. The constructor only lays out empty labels and the OK button. Prepare fills them in from
 * the class constants. Display calls Prepare, then runs the modal loop.
 */
#include "core/ui/about_dialog.h"

#include "core/project_file.h"
#include "platform/dialog_chrome.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace sondrix {

About::About(QWidget* parent) : QDialog(parent)
{
    setObjectName("About");
    setWindowTitle("About");

    auto* grid = new QGridLayout(this);
    iconImage_ = new QLabel(this);
    iconImage_->setObjectName("IconImage");
    iconImage_->setFixedSize(32, 32);
    grid->addWidget(iconImage_, 0, 0, Qt::AlignTop);
    title_ = new QLabel(this);
    title_->setObjectName("Title");
    title_->setTextFormat(Qt::PlainText);
    grid->addWidget(title_, 0, 1);
    notice_ = new QLabel(this);
    notice_->setObjectName("Notice");
    notice_->setTextFormat(Qt::PlainText);
    grid->addWidget(notice_, 1, 1);
    const OkRow buttons = MakeOkRow(this, Qt::AlignRight);
    ok_ = buttons.ok;
    grid->addLayout(buttons.layout, 2, 0, 1, 2);
    // SetFixedSize ties the dialog's size to the layout's size hint, so the user cannot resize the
    // box and adjustSize in Prepare fits it to the filled-in texts.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

QString About::TitleText()
{
    // The bit width is that of this build, so the box never misstates it.
    const int bits = static_cast<int>(sizeof(void*) * 8);
    return QString("%1 (%2 bit)\n      version %3.%4 build %5")
        .arg(kTitle)
        .arg(bits)
        .arg(kVersionMajor)
        .arg(kVersionMinor)
        .arg(kVersionRevision);
}

QString About::NoticeText() { return QString("%1 by %2").arg(kLegalNotice, kCompanyName); }

void About::Prepare(const QIcon& givenIcon)
{
    // A program without an icon of its own still shows one.
    const QIcon icon = givenIcon.pixmap(32, 32).isNull()
                           ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
                           : givenIcon;
    setWindowIcon(icon);
    iconImage_->setPixmap(icon.pixmap(32, 32));
    setWindowTitle(QString("About %1").arg(kTitle));
    title_->setText(TitleText());
    notice_->setText(NoticeText());
    // The texts are set before adjustSize so the fixed size fits them, and the box is centred only
    // after it has its final size.
    adjustSize();
    CentreOnScreen(*this);
}

void About::Display(const QIcon& icon)
{
    Prepare(icon);
    exec();
}

} // namespace sondrix
