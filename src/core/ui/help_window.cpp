/*
 * Shows local HTML help pages in a QTextBrowser with Contents, Back and Forward buttons, and sends
 * every link through FollowLink so that only existing local files are loaded. ShowContents has to
 * succeed once to record contents_, the page the Contents button returns to; until then that
 * button does nothing. ShowFile is the one place a page is loaded, and it and ShowContents both
 * report a missing file through MissingPage. The browser's history signals keep Back and Forward
 * enabled or disabled, and each change of page retitles the window from the page's title.
 */
#include "core/ui/help_window.h"

#include "base/ui_services.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace sondrix {

// Qt::Window makes this a top-level window even when it has a parent; ui_ is held by reference, so
// the UiServices must outlive the window.
HelpWindow::HelpWindow(UiServices& ui, QWidget* parent) : QWidget(parent, Qt::Window), ui_(ui)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(kHelpWindowTitle);
    resize(760, 620);

    contentsButton_ = new QPushButton(QStringLiteral("&Contents"), this);
    contentsButton_->setObjectName(QStringLiteral("HelpContents"));
    backButton_ = new QPushButton(QStringLiteral("&Back"), this);
    backButton_->setObjectName(QStringLiteral("HelpBack"));
    backButton_->setShortcut(QKeySequence::Back);
    forwardButton_ = new QPushButton(QStringLiteral("&Forward"), this);
    forwardButton_->setObjectName(QStringLiteral("HelpForward"));
    forwardButton_->setShortcut(QKeySequence::Forward);
    // Both start disabled because the browser has no history before its first page;
    // backwardAvailable and forwardAvailable keep them in step from then on.
    backButton_->setEnabled(false);
    forwardButton_->setEnabled(false);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpPage"));
    // Every link goes through FollowLink, which decides what may be opened.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contentsButton_);
    buttons->addWidget(backButton_);
    buttons->addWidget(forwardButton_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);

    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { FollowLink(link); });
    connect(browser_, &QTextBrowser::backwardAvailable, backButton_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forwardButton_, &QPushButton::setEnabled);
    connect(backButton_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forwardButton_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(contentsButton_, &QPushButton::clicked, this, [this] {
        // An invalid contents_ means ShowContents has not yet succeeded, so the click is ignored.
        if (contents_.isValid())
            ShowFile(contents_);
    });
    // Closed as every viewer is, with Esc or Ctrl+W.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, this);
        // WindowShortcut lets the keys work anywhere in this window, also while the browser has
        // the focus.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        // A page without a title leaves just "Sondrix Help"; a page titled "Units" gives "Sondrix
        // Help - Units".
        setWindowTitle(title.isEmpty() ? QString(kHelpWindowTitle) : QString("%1 - %2").arg(kHelpWindowTitle, title));
    });
}

bool HelpWindow::ShowContents(const std::string& contentsPage)
{
    // A relative name is resolved against the current directory, so contents_ becomes an absolute
    // file URL that later relative links can resolve against.
    const QString path = QFileInfo(QString::fromStdString(contentsPage)).absoluteFilePath();
    if (!QFileInfo(path).isFile()) {
        MissingPage(path);
        return false;
    }
    // contents_ is set only after the file check, so a failed call keeps the previous contents
    // page.
    contents_ = QUrl::fromLocalFile(path);
    ShowFile(contents_);
    show();
    raise();
    activateWindow();
    return true;
}

bool HelpWindow::FollowLink(const QUrl& link)
{
    // A relative link such as "units.html#pwp" is resolved against the page shown, so it names a
    // file in that page's folder.
    const QUrl target = browser_->source().resolved(link);
    // Web addresses, mail links and any other scheme that is not a local file end here.
    if (!target.isLocalFile()) {
        // The help never hands an address to another program.
        ui_.Message("This link leads outside the help and is not opened here:\n" + link.toString().toStdString(),
                    MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    return ShowFile(target);
}

QUrl HelpWindow::Source() const { return browser_->source(); }

bool HelpWindow::ShowFile(const QUrl& page)
{
    // toLocalFile drops the fragment, so the check looks at the file itself, while setSource still
    // gets the whole URL with its anchor.
    const QString path = page.toLocalFile();
    if (!QFileInfo(path).isFile()) {
        MissingPage(path);
        return false;
    }
    // An anchor in the page shown scrolls to it (and goes in the history).
    browser_->setSource(page);
    return true;
}

void HelpWindow::MissingPage(const QString& path)
{
    // The path named is the absolute one that was checked.
    ui_.Message("The help page " + path.toStdString() + " could not be found.", MsgButtons::Ok,
                MsgIcon::Exclamation);
}

} // namespace sondrix
