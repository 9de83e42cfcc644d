#pragma once
// The help: HTML pages that lie in the program's "help" folder, shown in a
// window of this program (no browser or other program is started). The
// window follows links between the pages itself; a link to a page that is
// not there gives a message naming the file, and a link that leads outside
// the help folder's files (a web address, mail) is not followed.

#include <QUrl>
#include <QWidget>

#include <string>

class QPushButton;
class QTextBrowser;

namespace sondrix {

class UiServices;

inline constexpr const char* kHelpWindowTitle = "Sondrix Help";

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own beside the parent, which owns it.
    explicit HelpWindow(UiServices& ui, QWidget* parent = nullptr);

    // Shows the contents page and brings the window to the front; the page
    // is also what the Contents button goes back to. False, after a message
    // naming the file, when the page is not there.
    bool ShowContents(const std::string& contentsPage);
    // Follows a link as a click on it does, relative to the page shown.
    // False when the link was not followed (missing page, or not a page of
    // the help).
    bool FollowLink(const QUrl& link);

    QUrl Source() const;
    QTextBrowser* Browser() const { return browser_; }
    QPushButton* ContentsButton() const { return contentsButton_; }
    QPushButton* BackButton() const { return backButton_; }
    QPushButton* ForwardButton() const { return forwardButton_; }

private:
    bool ShowFile(const QUrl& page);
    void MissingPage(const QString& path);

    UiServices& ui_;
    QTextBrowser* browser_ = nullptr;
    QPushButton* contentsButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* forwardButton_ = nullptr;
    QUrl contents_;
};

} // namespace sondrix
