/*
 * The soil layer window is a modal dialog over a SoilLayerModel. The model's design sets the
 * window's name and caption, whether the soil type is a list or a row of options, whether Units
 * shows and whether Escape cancels; for the Euro kind it also adds a condition frame and an OCR
 * box. Each control's edit goes to the model, and then SyncFromModel redraws every control and the
 * layer grid from it, with signals blocked so that the redraw is not taken as new edits. Run
 * prepares the model for the pile and opens the window. OK, Cancel, Escape and the close box each
 * consult the model and set the outcome that Run returns.
 */
#include "piles/ui/soil_layer_window.h"

#include "core/shared_routines.h"
#include "base/ui_services.h"
#include "platform/dialog_chrome.h"
#include "platform/grid.h"
#include "platform/twips.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace sondrix {

namespace {


void ShowText(QLineEdit* box, const std::string& text)
{
    // Only a changed text is written, with the box's signals blocked so that the redraw is not
    // taken as an edit. The cursor keeps its place, clipped to the new length: a cursor at 5 in
    // "1.250" lands at 3 when the text becomes "1.2".
    const QString t = QString::fromStdString(text);
    if (box->text() != t) {
        const QSignalBlocker block(box);
        const int cursor = box->cursorPosition();
        box->setText(t);
        box->setCursorPosition(std::min(cursor, static_cast<int>(t.size())));
    }
}

// A text box with the two arrows of a spin button beside it.
QWidget* SpinBox(QWidget* parent, QLineEdit*& box, QToolButton*& up, QToolButton*& down, const char* name)
{
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    box = new QLineEdit(holder);
    box->setObjectName(name);
    // Wide enough for six digits plus 10 pixels.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance("000000") + 10);
    row->addWidget(box);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    up = new QToolButton(holder);
    up->setArrowType(Qt::UpArrow);
    down = new QToolButton(holder);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
        b->setFixedSize(16, 11);
        // A held arrow clicks again and again, and each click is one spin step and one redraw.
        b->setAutoRepeat(true);
        // Clicking an arrow leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        arrows->addWidget(b);
    }
    row->addLayout(arrows);
    return holder;
}

void Select(QButtonGroup* group, int id)
{
    if (!group)
        return;
    if (QAbstractButton* button = group->button(id)) {
        if (!button->isChecked())
            button->setChecked(true);
        return;
    }
    // Nothing to select: every option clear.
    group->setExclusive(false);
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // around this loop and restored after it.
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

} // namespace

SoilLayerWindow::SoilLayerWindow(SoilLayerModel& model, UiServices& ui, bool& modified, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      model_(model), ui_(ui), modified_(modified)
{
    const SoilLayerDesign& design = model_.Design();
    // The design names the window, so each kind can be found by its object name.
    setObjectName(design.name);
    setWindowTitle(QString::fromUtf8(design.caption));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);

    auto* top = new QVBoxLayout(this);

    // ---- the current layer
    auto* current = new QGroupBox(QStringLiteral("Current Layer"), this);
    auto* grid = new QGridLayout(current);
    grid->addWidget(new QLabel(QStringLiteral("Number of Layers:"), current), 0, 0);
    grid->addWidget(SpinBox(current, number_, numberUp_, numberDown_, "nLayers"), 0, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(design.totalCaption), current), 0, 2);
    total_ = new QLabel(current);
    total_->setObjectName("TotThick_val");
    total_->setMinimumWidth(fontMetrics().horizontalAdvance("00000.000"));
    grid->addWidget(total_, 0, 3);
    totalUnit_ = new QLabel(current);
    totalUnit_->setObjectName("TotThick_unit");
    grid->addWidget(totalUnit_, 0, 4);

    grid->addWidget(new QLabel(QStringLiteral("Index"), current), 1, 0);
    grid->addWidget(SpinBox(current, index_, indexUp_, indexDown_, "IndexDisp"), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Embedment Depth"), current), 1, 2);
    embed_ = new QLabel(current);
    embed_->setObjectName("Embed_Val");
    grid->addWidget(embed_, 1, 3);
    embedUnit_ = new QLabel(current);
    embedUnit_->setObjectName("Label7");
    grid->addWidget(embedUnit_, 1, 4);

    grid->addWidget(new QLabel(QStringLiteral("Thickness"), current), 2, 0);
    thickness_ = new QLineEdit(current);
    thickness_->setObjectName("Thick_val");
    // The 17 pixels are the arrow column beside the number box (16 wide) plus the row's spacing of
    // 1, so the Thickness box lines up with the whole spin box.
    thickness_->setFixedWidth(number_->width() + 17);
    grid->addWidget(thickness_, 2, 1);

    auto* soilFrame = new QGroupBox(QStringLiteral("Soil Type"), current);
    auto* soilLayout = new QVBoxLayout(soilFrame);
    // Only one of soilList_ and soilOptions_ is created, as the design says; the handlers and
    // SyncFromModel test which one exists.
    if (design.soilIsList) {
        soilList_ = new QComboBox(soilFrame);
        soilList_->setObjectName("SoilType_List");
        for (const std::string& choice : design.soilChoices)
            soilList_->addItem(QString::fromStdString(choice));
        soilLayout->addWidget(soilList_);
    } else {
        soilOptions_ = new QButtonGroup(this);
        auto* options = new QHBoxLayout;
        for (size_t i = 0; i < design.soilChoices.size(); ++i) {
            auto* option = new QRadioButton(QString::fromStdString(design.soilChoices[i]), soilFrame);
            option->setObjectName(design.kind == SoilLayerKind::Euro ? "SoilOp" : "SoilTypeOp");
            // An option's id is its index in soilChoices, the same number that ChooseSoil takes
            // and SoilChoice returns.
            soilOptions_->addButton(option, static_cast<int>(i));
            options->addWidget(option);
        }
        soilLayout->addLayout(options);
    }
    grid->addWidget(soilFrame, 3, 0, 1, 2);

    // For other kinds these members stay null.
    if (design.kind == SoilLayerKind::Euro) {
        conditionFrame_ = new QGroupBox(QStringLiteral("Condition"), current);
        conditionFrame_->setObjectName("SoilCondBox");
        conditionOptions_ = new QButtonGroup(this);
        auto* options = new QHBoxLayout(conditionFrame_);
        int id = 0;
        // The ids are 0 for kNC and 1 for kOC.
        for (const char* caption : {kNC, kOC}) {
            auto* option = new QRadioButton(QString::fromUtf8(caption), conditionFrame_);
            option->setObjectName("SoilCondOp");
            conditionOptions_->addButton(option, id++);
            options->addWidget(option);
        }
        grid->addWidget(conditionFrame_, 3, 2, 1, 3);
        ocrLabel_ = new QLabel(QStringLiteral("OCR at Toe:"), current);
        ocrLabel_->setObjectName("OCR_Label");
        grid->addWidget(ocrLabel_, 2, 2);
        ocr_ = new QLineEdit(current);
        ocr_->setObjectName("OCR_val");
        ocr_->setFixedWidth(thickness_->width());
        grid->addWidget(ocr_, 2, 3);
    }
    top->addWidget(current);

    // ---- the layer list
    auto* listFrame = new QGroupBox(QStringLiteral("Layer List"), this);
    auto* listLayout = new QVBoxLayout(listFrame);
    grid_ = new Grid(listFrame);
    grid_->setObjectName("LayerList");
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(1);
    // Every data column is as wide as "2- Medium density" in the window's font, converted to twips
    // for the grid.
    const int columnTwips = QFontMetrics(font).horizontalAdvance(QStringLiteral("2- Medium density")) * kScreenTwipsPerPixel;
    grid_->SetCols(model_.Columns());
    // Column 0 is the fixed column and keeps its own width.
    for (int c = 1; c < model_.Columns(); ++c) {
        grid_->SetColWidth(c, columnTwips);
        grid_->SetColAlignment(c, kGridAlignCentre);
    }
    for (int c = 0; c < model_.Columns(); ++c)
        grid_->SetFixedAlignment(c, kGridAlignCentre);
    grid_->setMinimumHeight(140);
    // The minimum width is the data columns converted back to pixels, plus 70.
    grid_->setMinimumWidth((columnTwips * (model_.Columns() - 1)) / kScreenTwipsPerPixel + 70);
    listLayout->addWidget(grid_);
    top->addWidget(listFrame);

    // ---- the buttons: none is the default, so Enter in a box presses none
    units_ = new QPushButton(QStringLiteral("&Units"), this);
    units_->setObjectName("Command2");
    units_->setVisible(design.unitsButton);
    const OkCancelRow buttons = MakeCancelOkRow(this, {units_}, QStringLiteral("&OK"), EnterKey::PressesNone);
    cancel_ = buttons.cancel;
    cancel_->setObjectName("Command3");
    ok_ = buttons.ok;
    ok_->setObjectName("Command1");
    top->addLayout(buttons.layout);

    // ---- the handlers
    auto onEdit = [this](QLineEdit* box, auto apply) {
        // textEdited is not emitted by setText, so only the user's typing reaches the model. The
        // full redraw then shows what the model made of the typing and what it changed elsewhere,
        // such as the total, the embedment and the grid.
        connect(box, &QLineEdit::textEdited, this, [this, apply](const QString& text) {
            apply(text.toStdString());
            SyncFromModel();
        });
    };
    onEdit(number_, [this](const std::string& t) { model_.SetNumberText(t); });
    onEdit(index_, [this](const std::string& t) { model_.SetIndexText(t); });
    onEdit(thickness_, [this](const std::string& t) { model_.SetThicknessText(t); });
    // ocr_ exists only for the Euro design.
    if (ocr_)
        onEdit(ocr_, [this](const std::string& t) { Euro()->SetOcrText(t); });
    auto onClick = [this](QToolButton* button, auto apply) {
        connect(button, &QToolButton::clicked, this, [this, apply] {
            apply();
            SyncFromModel();
        });
    };
    onClick(numberUp_, [this] { model_.SpinNumber(+1); });
    onClick(numberDown_, [this] { model_.SpinNumber(-1); });
    onClick(indexUp_, [this] { model_.SpinIndex(+1); });
    onClick(indexDown_, [this] { model_.SpinIndex(-1); });
    if (soilOptions_)
        connect(soilOptions_, &QButtonGroup::idClicked, this, [this](int id) {
            model_.ChooseSoil(id);
            SyncFromModel();
        });
    if (soilList_)
        connect(soilList_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
            model_.ChooseSoil(index);
            SyncFromModel();
        });
    if (conditionOptions_)
        connect(conditionOptions_, &QButtonGroup::idClicked, this, [this](int id) {
            Euro()->ChooseCondition(id);
            SyncFromModel();
        });
    connect(grid_, &Grid::Click, this, &SoilLayerWindow::SelectGridRow);
    // A key release covers moving between rows with the keyboard.
    connect(grid_, &Grid::KeyUp, this, [this](int, int) { SelectGridRow(); });
    connect(ok_, &QPushButton::clicked, this, &SoilLayerWindow::accept);
    connect(cancel_, &QPushButton::clicked, this, &SoilLayerWindow::Cancel);
    // unitsCommand_ may be empty; the window redraws either way.
    connect(units_, &QPushButton::clicked, this, [this] {
        if (unitsCommand_)
            unitsCommand_();
        SyncFromModel();
    });

    SyncFromModel();
    // The size is fixed to the contents after the first redraw.
    setFixedSize(sizeHint());
}

SoilLayerWindow::~SoilLayerWindow() = default;

// nullptr when the model is not a SoilEuro.
SoilEuro* SoilLayerWindow::Euro() const { return dynamic_cast<SoilEuro*>(&model_); }

QRadioButton* SoilLayerWindow::SoilOption(int index) const
{
    // The index is the button id set at construction; the result is nullptr past the last choice
    // or when the soil type is a list.
    return soilOptions_ ? qobject_cast<QRadioButton*>(soilOptions_->button(index)) : nullptr;
}

QRadioButton* SoilLayerWindow::ConditionOption(int index) const
{
    return conditionOptions_ ? qobject_cast<QRadioButton*>(conditionOptions_->button(index)) : nullptr;
}

SoilLayerWindow::Outcome SoilLayerWindow::Run(float pileWidth, float embedDepth)
{
    // Only Cancel sets Cancelled, so every other ending, the close box included, reports Accepted.
    outcome_ = Outcome::Accepted;
    // The model is prepared for this pile's width and embedment depth before the first redraw, so
    // the window opens on them.
    model_.BeginShowing();
    model_.Activate(pileWidth, embedDepth);
    SyncFromModel();
    exec();
    return outcome_;
}

void SoilLayerWindow::SyncFromModel()
{
    ShowText(number_, model_.NumberText());
    ShowText(index_, model_.IndexText());
    ShowText(thickness_, model_.ThicknessText());
    total_->setText(QString::fromStdString(model_.TotalText()));
    const QString lengthUnit = model_.Units() == UnitSystem::Metric ? QStringLiteral("m") : QStringLiteral("ft");
    totalUnit_->setText(lengthUnit);
    embed_->setText(QString::fromStdString(model_.EmbedmentText()));
    embedUnit_->setText(lengthUnit);
    if (soilOptions_) {
        // Blocked signals keep the redraw from reaching the handlers as a user's choice.
        const QSignalBlocker block(soilOptions_);
        Select(soilOptions_, model_.SoilChoice());
    }
    if (soilList_) {
        const QSignalBlocker block(soilList_);
        soilList_->setCurrentIndex(model_.SoilChoice());
    }
    if (SoilEuro* euro = Euro()) {
        const QSignalBlocker block(conditionOptions_);
        Select(conditionOptions_, euro->ConditionChoice());
        conditionFrame_->setEnabled(euro->ConditionEnabled());
        ShowText(ocr_, euro->OcrText());
        ocr_->setEnabled(euro->OcrEnabled());
        ocrLabel_->setEnabled(euro->OcrEnabled());
    }
    SyncGrid();
}

void SoilLayerWindow::SyncGrid()
{
    // Signals are blocked and drawing is paused until every cell is written, so the refill fires
    // no Click or KeyUp and shows no half-filled grid.
    const QSignalBlocker block(grid_);
    grid_->SetRedraw(false);
    // The row count is changed, and cells are written, only where they differ from the model.
    if (grid_->Rows() != model_.Rows())
        grid_->SetRows(model_.Rows());
    for (int32_t r = 0; r < model_.Rows(); ++r)
        for (int c = 0; c < model_.Columns(); ++c) {
            const QString text = QString::fromStdString(model_.Cell(r, c));
            if (grid_->QTextAt(r, c) != text)
                grid_->SetQTextAt(r, c, text);
        }
    // The current layer's data cells are selected.
    const int row = model_.CurrentLayer();
    // No selection is made when the current layer has no row in the grid.
    if (row < grid_->Rows()) {
        // The data cells from column 1 to the last are selected, and the grid cursor goes to the
        // row's fixed cell; for example, with 4 columns and layer 2, cells (2,1) to (2,3) are
        // selected.
        grid_->SelectBlock(row, 1, row, model_.Columns() - 1);
        grid_->SetRow(row);
        grid_->SetCol(0);
    }
    grid_->SetRedraw(true);
}

void SoilLayerWindow::SelectGridRow()
{
    // The model gets the grid's row as it stands and decides the current layer; the redraw then
    // shows its choice.
    model_.SelectRow(grid_->Row());
    SyncFromModel();
}

void SoilLayerWindow::showEvent(QShowEvent* event)
{
    CentreOnScreen(*this);
    QDialog::showEvent(event);
}

void SoilLayerWindow::accept()
{
    // OK closes the window only when the model's Ok returns true; otherwise the window stays open
    // with its entries.
    if (model_.Ok(ui_, modified_)) {
        outcome_ = Outcome::Accepted;
        QDialog::accept();
    }
}

void SoilLayerWindow::Cancel()
{
    // QDialog::reject is called directly, so the reject override and its Escape rule are not
    // involved.
    model_.Cancel();
    outcome_ = Outcome::Cancelled;
    QDialog::reject();
}

void SoilLayerWindow::reject()
{
    // Only Escape reaches here (the close box has its own rule), and only in
    // the window whose Cancel answers it.
    if (model_.Design().cancelAnswersEscape)
        Cancel();
}

void SoilLayerWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Enter and Return are swallowed before QDialog sees them; since no button is the default,
    // Enter presses nothing.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SoilLayerWindow::closeEvent(QCloseEvent* event)
{
    // The close box keeps the layers, as OK does, when they are deep enough.
    if (!isVisible() || model_.CloseBox(ui_, modified_)) {
        // A hidden window closes without consulting the model. A shown one closes only when
        // CloseBox agrees, with the same Accepted outcome as OK; otherwise the event is ignored
        // and the window stays open.
        outcome_ = Outcome::Accepted;
        event->accept();
        QDialog::done(QDialog::Accepted);
        return;
    }
    event->ignore();
}

} // namespace sondrix
