#pragma once
// The "Import ASCII File" dialog: a thin window over the ASCII_Format model.
// It previews the file, lets the user choose the delimiter, the columns and
// their units, and on Proceed imports into the sounding it was given.

#include "core/ascii_format.h"

#include <QDialog>

#include <functional>

#include <array>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class QWidget;

namespace sondrix {

class Data;
class Scales;
class UiServices;
class AsciiPreviewModel;

class AsciiFormatDialog : public QDialog {
    Q_OBJECT
public:
    // Where Proceed imports to: the services for messages and progress, the
    // sounding, the graph scales and the project's changed flag, and what
    // runs once the file has been read, before the sounding is taken (the
    // project's reset).
    struct Target {
        UiServices& ui;
        Data& sounding;
        Scales& scales;
        bool& modified;
        std::function<void()> beforeTaking = {};
    };

    AsciiFormatDialog(ASCII_Format& model, Target target, QWidget* parent = nullptr);
    ~AsciiFormatDialog() override;

    // Activates the dialog (opens the file and fills the preview) and, when
    // the file could be opened, shows it modally. True when a sounding was
    // imported.
    bool Run();
    // Activation only, without the modal loop (for a picture of the dialog
    // or a test that drives it).
    bool Activate();
    bool Imported() const { return imported_; }

    QTableView* Viewer() const { return viewer_; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // Shows the model's state in the controls.
    void SyncControls();
    void SyncEnabled();
    void ShowPreview();
    void SelectColumn(int column);
    void ClearSelection();
    void OnProceed();
    void OnViewerColumnClicked(int column);

    ASCII_Format& model_;
    Target target_;
    bool imported_ = false;

    AsciiPreviewModel* previewModel_ = nullptr;
    QTableView* viewer_ = nullptr;
    std::array<QRadioButton*, 4> deli_{};
    QCheckBox* consec_ = nullptr;
    std::array<QRadioButton*, 2> cpt_{};
    QLabel* aLabel_ = nullptr;
    QLineEdit* aVal_ = nullptr;
    std::array<QLabel*, 4> colLabel_{};
    std::array<QLineEdit*, 4> dataCol_{};
    std::array<QToolButton*, 4> colBut_{};
    std::array<QComboBox*, 4> unit_{};
    QPushButton* fsSwitch_ = nullptr;
    QLineEdit* titleRow_ = nullptr;
    QLineEdit* rowVal_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QWidget* controls_ = nullptr;
};

} // namespace sondrix
