#pragma once
// The about box: the program's title, its bit width and version, and the
// notice of its version information.

#include <QDialog>
#include <QIcon>
#include <QString>

class QLabel;
class QPushButton;

namespace sondrix {

class About : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Sondrix";
    static constexpr const char* kLegalNotice = "Copyright 2026";
    static constexpr const char* kCompanyName = "Sondrix developers";

    explicit About(QWidget* parent = nullptr);

    // Fills the box for the icon and shows it modally; OK closes it.
    void Display(const QIcon& icon);
    // The same without showing it.
    void Prepare(const QIcon& icon);

    // "Sondrix (64 bit)", a line end, "      version 1.2 build 7".
    static QString TitleText();
    // "Copyright 2026 by Sondrix developers".
    static QString NoticeText();

    QLabel* IconImage() const { return iconImage_; }
    QLabel* Title() const { return title_; }
    QLabel* Notice() const { return notice_; }
    QPushButton* OkButton() const { return ok_; }

private:
    QLabel* iconImage_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* notice_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace sondrix
