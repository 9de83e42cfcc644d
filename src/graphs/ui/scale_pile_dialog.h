#pragma once
// The pile capacity graph's "Scales" dialog: the Min and Max of the depth,
// unit shaft resistance and total resistance axes as texts. OK answers the
// boxes as they stand when each holds a number, Cancel (also Esc and the close box) answers nothing.

#include "graphs/pile_graph.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace sondrix {

class ScalePileDialog : public QDialog {
    Q_OBJECT
public:
    // OK refuses, through ui, a box that is not wholly a number.
    explicit ScalePileDialog(UiServices& ui, QWidget* parent = nullptr);

    // Display: the boxes filled from the texts, the dialog shown modally;
    // the boxes' texts after OK, nothing after Cancel.
    std::optional<PileScaleTexts> Display(const PileScaleTexts& texts);

    QLineEdit* MinBox(int row) const { return min_.at(static_cast<std::size_t>(row)); }
    QLineEdit* MaxBox(int row) const { return max_.at(static_cast<std::size_t>(row)); }
    QLabel* RowLabel(int row) const { return labels_.at(static_cast<std::size_t>(row)); }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    bool Confirmed() const { return confirmed_; }

private:
    PileScaleTexts Texts() const;

    UiServices& ui_;
    std::array<QLabel*, 3> labels_{};
    std::array<QLineEdit*, 3> min_{};
    std::array<QLineEdit*, 3> max_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool confirmed_ = false;
};

} // namespace sondrix
