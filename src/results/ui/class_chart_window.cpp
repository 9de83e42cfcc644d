/*
 * Builds the classification chart window from a per-kind geometry table in twips, converting each
 * value with TwipsToPixels. The window holds a picture box with the model's chart picture, a
 * numbered label pair per legend region, and an OK button that only emits OkPressed. The
 * constructor picks ClassChart or ClassRob as the model and draws the bare picture once. Plot,
 * PlotAll and LPrint pass the picture box's surface to that model, so plotted dots land on
 * whatever DrawBarePicture left there.
 */
#include "results/ui/class_chart_window.h"

#include "platform/picture_box.h"
#include "platform/printer_surface.h"
#include "platform/twips.h"

#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>

namespace sondrix {

namespace {

// Fixed placement of one chart kind's controls, all in twips; legendTops gives each legend row's
// top by index.
struct WindowGeometry {
    int clientWidth, clientHeight;
    int okLeft, okTop;
    int numberLeft, nameLeft;
    std::vector<int> legendTops; // further entries follow at the last step
};

// Eslami has its own table; every other kind uses the Robertson one.
const WindowGeometry& GeometryOf(ChartKind kind)
{
    static const WindowGeometry eslami{6810, 4380, 5625, 3765, 4920, 5160, {120, 600, 1080, 1560, 2040}};
    static const WindowGeometry robertson{
        6840, 4410, 5640, 3720, 5145, 5385, {0, 240, 585, 840, 1200, 1560, 1920, 2280, 2640}};
    return kind == ChartKind::Eslami ? eslami : robertson;
}

// Rows past the table continue at the spacing of its last two entries, or at 360 twips when it has
// fewer than two. For Eslami index 6 the step is 2040-1560=480, giving 2040+(6-5+1)*480=3000.
int LegendTop(const WindowGeometry& g, std::size_t index)
{
    const std::vector<int>& tops = g.legendTops;
    if (index < tops.size())
        return tops[index];
    const int step = tops.size() > 1 ? tops.back() - tops[tops.size() - 2] : 360;
    return tops.back() + static_cast<int>(index - tops.size() + 1) * step;
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

} // namespace

ClassChartWindow::ClassChartWindow(ChartKind kind, std::vector<std::string> legendNames, std::string programFolder,
                                   QWidget* parent)
    : QWidget(parent), kind_(kind), programFolder_(std::move(programFolder))
{
    if (kind == ChartKind::Eslami)
        model_ = std::make_unique<ClassChart>();
    else
        model_ = std::make_unique<ClassRob>();
    const WindowGeometry& g = GeometryOf(kind);
    const ChartPlotLayout& layout = model_->Layout();

    setWindowTitle(QStringLiteral("Soil Classification"));
    setFixedSize(TwipsToPixels(g.clientWidth), TwipsToPixels(g.clientHeight));

    picture_ = new PictureBox(this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->MoveTwips(0, 0, static_cast<int>(layout.pictureWidth), static_cast<int>(layout.pictureHeight));
    // A hidden widget learns its size only when shown; the picture is drawn
    // now, at its size.
    picture_->DrawingSurface().Resize(picture_->width(), picture_->height());
    DrawBarePicture();

    QFont legendFont(QStringLiteral("Arial"));
    legendFont.setPointSizeF(8.25);
    legendFont.setBold(true);
    // Names wrap within the width right of nameLeft, less a 60-twip margin: 6810-5160-60=1590
    // twips for Eslami.
    const int nameWidth = g.clientWidth - g.nameLeft - 60;
    for (std::size_t k = 0; k < legendNames.size(); ++k) {
        const int top = LegendTop(g, k);
        // Numbering starts at 1, so region k shows "k+1-" and both its labels carry that number in
        // their object names.
        auto* number = new QLabel(QStringLiteral("%1-").arg(k + 1), this);
        number->setObjectName(QStringLiteral("IDNum%1").arg(k + 1));
        number->setFont(legendFont);
        number->adjustSize();
        number->move(TwipsToPixels(g.numberLeft), TwipsToPixels(top));
        auto* name = new QLabel(QString::fromStdString(legendNames[k]), this);
        name->setObjectName(QStringLiteral("IDName%1").arg(k + 1));
        name->setFont(legendFont);
        name->setWordWrap(true);
        name->setFixedWidth(TwipsToPixels(nameWidth));
        name->adjustSize();
        name->move(TwipsToPixels(g.nameLeft), TwipsToPixels(top));
        names_.push_back(name);
    }

    QFont buttonFont(QStringLiteral("Arial"));
    buttonFont.setPointSizeF(9.75);
    buttonFont.setBold(true);
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    ok_->setFont(buttonFont);
    ok_->setGeometry(TwipsRect(g.okLeft, g.okTop, 1095, 420));
    // OK does nothing itself; the owner of the window reacts to OkPressed.
    connect(ok_, &QPushButton::clicked, this, &ClassChartWindow::OkPressed);
}

ClassChartWindow::~ClassChartWindow() = default;


// Clears to white, then paints the layout's colour picture from the program folder into the
// model's picture rectangle. A file that is absent or fails to paint leaves shownPicture_ empty
// and writes the missing path onto the picture instead.
void ClassChartWindow::DrawBarePicture()
{
    Surface& surface = picture_->AsSurface();
    surface.SetBackColor(kWhite);
    surface.Cls();
    const std::string file = ProgramFolderFile(programFolder_, model_->Layout().colourPicture);
    const ChartPlot::Rect r = model_->PictureFileRect();
    if (QFileInfo(QString::fromStdString(file)).isFile() && surface.PaintPicture(file, r.left, r.top, r.width, r.height)) {
        shownPicture_ = file;
    } else {
        shownPicture_.clear();
        surface.SetForeColor(kBlack);
        surface.SetCurrentX(240);
        surface.SetCurrentY(240);
        surface.PrintLine("The chart picture is missing:");
        surface.SetCurrentX(240);
        surface.PrintLine(file);
    }
    // The dots of the plots are drawn black on solid fill.
    surface.SetForeColor(kBlack);
    surface.SetFillColor(kBlack);
    surface.SetFillStyle(FillStyle::Solid);
}

void ClassChartWindow::Plot(float x, float y)
{
    model_->Plot(x, y, &picture_->AsSurface());
}

void ClassChartWindow::PlotAll(const std::vector<PlotPoint>& points)
{
    model_->PlotAll(points, &picture_->AsSurface());
}

// The model does the printing; the first callback shows this window (and its MDI sub-window, if
// that is its parent), and the second reports the printer's failure.
ChartPlot::PrintOutcome ClassChartWindow::LPrint(Surface& printer, UiServices& ui)
{
    return model_->LPrint(
        printer, ui, programFolder_,
        [this] {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
                sub->show();
            show();
        },
        [&printer] { return PrintFailureOf(printer); });
}

} // namespace sondrix
