#pragma once
// The "Print Scaled" dialog over its model (graphs/print_scaled.h): the
// scale 1:N, the depth per page with the sounding's depth unit beside it,
// and "Print full data set". Enter in either box works out the other and
// stays in the dialog; OK closes it only for values that print, else it
// tells why and stays open; Cancel (also Esc) closes it without printing.

#include "graphs/print_scaled.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sondrix {

class UiServices;

class PrintScaledDialog : public QDialog {
    Q_OBJECT
public:
    PrintScaledDialog(PrintScaled& model, UiServices& ui, QWidget* parent = nullptr);

    // Shows the dialog modally (centred on the screen); the values after
    // OK, nothing after Cancel.
    std::optional<PrintScaled::Values> ScaleValue();

    QLineEdit* ScaleVal() const { return scaleVal_; }
    QLineEdit* PageDepth() const { return pageDepth_; }
    QLabel* UnitLabel() const { return unit_; }
    QCheckBox* AllDataOption() const { return allData_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadBoxes();
    void ShowBoxes();

    PrintScaled& model_;
    UiServices& ui_;
    QLineEdit* scaleVal_ = nullptr;
    QLineEdit* pageDepth_ = nullptr;
    QLabel* unit_ = nullptr;
    QCheckBox* allData_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace sondrix
