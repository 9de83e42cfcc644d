#pragma once
// The "Information" dialog: six boxes over the InfoForm model, four header
// lines and two notes. Edits reach the model as they are typed; OK hides the
// dialog and marks the project modified once any line has been edited.

#include "core/info_form.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

namespace sondrix {

class InfoFormDialog : public QDialog {
    Q_OBJECT
public:
    // modified is the project's changed flag.
    InfoFormDialog(InfoForm& model, bool& modified, QWidget* parent = nullptr);

    QLineEdit* InfoLine(int index) const { return lines_.at(static_cast<size_t>(index)); }
    QPushButton* OkButton() const { return ok_; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowModelLines();

    InfoForm& model_;
    bool& modified_;
    std::array<QLineEdit*, InfoForm::kLineCount> lines_{};
    QPushButton* ok_ = nullptr;
};

} // namespace sondrix
