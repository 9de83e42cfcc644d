// The CPT graph's axis texts fitted to the window: the room the labels and
// titles take around the charts, and their distances from the axis lines,
// follow the fonts that the drawing's size gives; where the charts would
// then be too small for their labels and titles, the fonts are made smaller
// until they fit. The designed drawing keeps its designed places.
#include "graphs/cpt_graph.h"

#include "surface/device_font_scope.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace sondrix {

using namespace cpt_design;

namespace {

// The least space between two texts, and between a label and its tick.
constexpr double kTextSpace = 30;

// What one axis's texts measure in twips of the drawing.
struct AxisTextSizes {
    std::vector<double> labelWidths;
    double labelHeight = 0;
    // The title's width as the axis centres it (without its markup) and as
    // it prints (each character 1.1 times its width, a blank twice more).
    double titleCentred = 0;
    double titlePrinted = 0;
    double titleHeight = 0;

    double WidestLabel() const
    {
        return labelWidths.empty() ? 0 : *std::max_element(labelWidths.begin(), labelWidths.end());
    }
    double FirstLabel() const { return labelWidths.empty() ? 0 : labelWidths.front(); }
    double LastLabel() const { return labelWidths.empty() ? 0 : labelWidths.back(); }
    // How far the printed title reaches right of the middle of its axis,
    // and left of it.
    double TitleRight() const { return titlePrinted - 0.5 * titleCentred; }
    double TitleLeft() const { return 0.5 * titleCentred; }
};

void MeasureLabels(Surface& surface, DeviceFontScope& fonts, const Axis& axis, int labelSize, AxisTextSizes& sizes)
{
    surface.SelectFont(fonts.Make(labelSize, 0, axis.LabelFont.FontFace));
    sizes.labelHeight = surface.TextHeight("H");
    for (const std::string& label : axis.TickLabels())
        sizes.labelWidths.push_back(surface.TextWidth(label));
}

AxisTextSizes MeasureAxisTexts(Surface& surface, const Axis& axis, int labelSize, int titleSize)
{
    AxisTextSizes sizes;
    DeviceFontScope fonts(surface);
    MeasureLabels(surface, fonts, axis, labelSize, sizes);

    surface.SelectFont(fonts.Make(titleSize, 0, axis.TitleFont.FontFace));
    sizes.titleHeight = surface.TextHeight("H");
    std::string plain;
    int blanks = 0;
    for (char c : axis.Title) {
        if (c == '_' || c == '^' || c == '{' || c == '}' || c == '\r')
            continue;
        blanks += c == ' ' ? 1 : 0;
        plain += c;
    }
    if (!plain.empty()) {
        sizes.titleCentred = surface.TextWidth(plain);
        sizes.titlePrinted = 1.1 * (sizes.titleCentred + blanks * surface.TextWidth(" "));
    }
    return sizes;
}

// Whether neighbouring labels of an axis of that length keep apart.
bool LabelsFit(const AxisTextSizes& sizes, double length)
{
    const std::size_t n = sizes.labelWidths.size();
    if (n < 2)
        return true;
    const double spacing = length / static_cast<double>(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (0.5 * (sizes.labelWidths[i] + sizes.labelWidths[i + 1]) + kTextSpace > spacing)
            return false;
    return true;
}

} // namespace

CPTGraphLayout CPTGraph::FitAxisTexts()
{
    Surface* surface = drawing_;
    if (!surface || wantedFonts_.label <= 0)
        return LayOutCPTGraph(WindowWidth(), WindowHeight());

    std::vector<Axis*> titled{&xAxes_[0], &xAxes_[1], &xAxes_[2], &xAxes_[3]};
    if (profileAxis_.Visible)
        titled.push_back(&profileAxis_);
    const int divisions = std::max(1, depthAxis_.MajorDivisions);
    const double ownLine = surface->TextHeight("H");

    for (int label = wantedFonts_.label;; --label) {
        const int title = label == wantedFonts_.label ? wantedFonts_.title : RoundToWhole(1.5 * label);
        const AxisTextSizes depth = MeasureAxisTexts(*surface, depthAxis_, label, title);
        std::vector<AxisTextSizes> x;
        for (Axis* axis : titled)
            x.push_back(MeasureAxisTexts(*surface, *axis, label, title));
        const double h = depth.labelHeight;
        const double th = depth.titleHeight;
        // A title's cell stands three quarters of a line of the drawing's
        // own font nearer its axis than its distance says.
        const double shift = 0.75 * ownLine;
        // Fonts up to the designed ones keep the designed room and distances.
        // The distances from the axis lines, the designed ones where the
        // texts leave room: the labels clear their ticks, the titles clear
        // the labels.
        const double depthLabel =
            std::max(kDepthLabelOffset, depthAxis_.TickLength + 0.5 * depth.WidestLabel() + kTextSpace);
        const double depthTitle =
            std::max(kDepthTitleOffset, depthLabel + 0.5 * depth.WidestLabel() + kTextSpace + th - shift);
        // An x label clears its ticks and the top depth label beside it.
        const double xLabel =
            std::max({kXLabelOffset, xAxes_[0].TickLength + 0.5 * h + kTextSpace, h + kTextSpace});
        const double xTitle = std::max(kXTitleOffset, xLabel + 0.5 * h + kTextSpace + th + shift);

        ChartTextRoom room;
        room.left = std::max(kChartsLeft, depthTitle + shift + kTextSpace);
        room.top = std::max(kChartsTop, xTitle - shift + kTextSpace);
        for (std::size_t j = 0; j + 1 < xAxes_.size(); ++j)
            room.gap = std::max(room.gap, 0.5 * (x[j].LastLabel() + x[j + 1].FirstLabel()) + kTextSpace);
        room.bottom = std::max(kBottomRoom, 0.5 * h + kTextSpace);
        const CPTGraphLayout layout = LayOutCPTGraph(WindowWidth(), WindowHeight(), room);

        const double width = layout.chartWidth;
        const double height = layout.chartHeight;
        bool fits = width > 0 && height > 0 && height / divisions >= h + kTextSpace;
        for (std::size_t j = 0; fits && j < xAxes_.size(); ++j)
            fits = LabelsFit(x[j], width);
        // Neighbouring titles, the last one inside the drawing, and the
        // depth title along its chart.
        for (std::size_t j = 0; fits && j + 1 < x.size(); ++j)
            fits = x[j].TitleRight() + x[j + 1].TitleLeft() + kTextSpace <= width + room.gap;
        if (fits && x.size() > xAxes_.size())
            fits = x.back().TitleRight() + kTextSpace <= 0.5 * width + room.right;
        fits = fits && depth.TitleRight() <= 0.5 * height && depth.TitleLeft() <= 0.5 * height + room.bottom;

        if (fits || label <= 1) {
            depthAxis_.SetTitleFont(depthAxis_.TitleFont.FontFace, title, 90);
            depthAxis_.SetLabelFont(depthAxis_.LabelFont.FontFace, label, 0);
            depthAxis_.LabelOffset = static_cast<float>(depthLabel);
            depthAxis_.TitleOffset = static_cast<float>(depthTitle);
            for (Axis* axis : {&xAxes_[0], &xAxes_[1], &xAxes_[2], &xAxes_[3], &profileAxis_}) {
                axis->SetTitleFont(axis->TitleFont.FontFace, title, 0);
                axis->SetLabelFont(axis->LabelFont.FontFace, label, 0);
                axis->LabelOffset = static_cast<float>(xLabel);
                axis->TitleOffset = static_cast<float>(xTitle);
            }
            return layout;
        }
    }
}

int CPTGraph::PrintedLabelSize(Surface& printer, int largest)
{
    // The page keeps its designed layout, so labels that need more digits
    // (three decimals for an fs axis of 0.071 MPa) would run into each
    // other there at the printer's size: they are printed smaller instead,
    // as the screen makes its fonts smaller.
    for (int size = largest; size > 1; --size) {
        bool fits = true;
        for (std::size_t j = 0; fits && j < xAxes_.size(); ++j) {
            AxisTextSizes sizes;
            DeviceFontScope fonts(printer);
            MeasureLabels(printer, fonts, xAxes_[j], size, sizes);
            fits = LabelsFit(sizes, xAxes_[j].Length());
        }
        if (fits)
            return size;
    }
    return 1;
}

} // namespace sondrix
