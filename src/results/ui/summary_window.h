#pragma once
// The method summary window over its SummaryForm model: the pile methods
// with their totals Rt, Rs and Ru, a Reset button per row that drops the
// method from the summary, and "Copy to Clipboard". It refreshes itself from
// the summary and the results every time it becomes the active window.
// Closing only hides it, unless the program ends without saving.

#include "results/summary_form.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace sondrix {

class UiServices;

class SummaryWindow : public QWidget {
    Q_OBJECT
public:
    // In twips: one row per pile method, from the first row's top down by
    // the pitch; the table's rule below the last row, the copy button below
    // it, and the client area's height after that.
    static constexpr int kFirstRowTop = 840;
    static constexpr int kRowPitch = 360;
    static constexpr int kTableBottom = kFirstRowTop + SummaryForm::kRows * kRowPitch + 120;
    static constexpr int kClientWidth = 6735;
    static constexpr int kClientHeight = kTableBottom + 405;
    static constexpr int RowTop(int index) { return kFirstRowTop + (index - 1) * kRowPitch; }

    // closingWithoutSave tells whether a close is the program ending without
    // saving (the window then goes for good).
    SummaryWindow(SummaryForm& model, UiServices& ui, std::function<bool()> closingWithoutSave,
                  QWidget* parent = nullptr);
    ~SummaryWindow() override;

    SummaryForm& Model() { return model_; }
    // The rows' controls (index 1..SummaryForm::kRows), for tests.
    QLabel* MethodName(int index) const;
    QLabel* RtVal(int index) const;
    QLabel* RsVal(int index) const;
    QLabel* RuVal(int index) const;
    QPushButton* ResetBtn(int index) const;
    QPushButton* CopyButton() const { return copyButton_; }

    // Shows the rows as the model holds them.
    void ShowRows();
    // The decimal separator of the totals Rt and Rs (the locale's by default).
    void SetDecimalSeparator(char separator);
    void HideWindow();
    // The window became the active one: it refreshes itself.
    void Activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct RowControls {
        QLabel* name = nullptr;
        QLabel* rt = nullptr;
        QLabel* rs = nullptr;
        QLabel* ru = nullptr;
        QPushButton* reset = nullptr;
    };
    const RowControls& Controls(int index) const;

    SummaryForm& model_;
    UiServices& ui_;
    std::function<bool()> closingWithoutSave_;
    std::array<RowControls, SummaryForm::kRows> rows_{};
    QPushButton* copyButton_ = nullptr;
    char separator_ = '.';
};

} // namespace sondrix
