#pragma once
// The classification chart windows' model: points placed on a chart picture
// of the Eslami-Fellenius chart (ClassChart: fs in KPa against qE in MPa) or
// the Robertson (1991) chart (ClassRob: Fr in % against Qt), both
// logarithmic. The picture itself is a drawing; this model only knows where
// on it each decade lies: on the window's picture by its two calibration
// lines (twips), on the printed page by page fractions of the picture file.
//
// The stored points are the ones sent since the last Reset. Dots drawn on
// the window's picture stay there until the window goes; only the stored
// points are printed.

#include "surface/surface.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sondrix {

class UiServices;

// A line of the window's picture box, in its twips.
struct CalibrationLine {
    double X1, Y1, X2, Y2;
};

// One stored point, in the units of the chart's axes.
struct PlotPoint {
    float X = 0;
    float Y = 0;
};

// Everything that tells the two chart windows apart.
struct ChartPlotLayout {
    const char* colourPicture; // the picture files in the program folder
    const char* blackPicture;
    // The window's picture box and its calibration lines: XCal from the x
    // axis's first to its last decade mark, YCal from the y axis's lowest to
    // its highest.
    double pictureWidth, pictureHeight;
    CalibrationLine XCal, YCal;
    int xDecades, yDecades;
    // The decades of the axis starts: px = (log10 X + xDecadeShift) * step + origin.
    int xDecadeShift, yDecadeShift;
    // The axis ranges of the picture files and where they lie on the page
    // (fractions of the picture painted over the whole page), single
    // precision as the printout has them.
    float X0, X1, Y0, Y1;
    float xStart, xEnd, yStart, yEnd;
    // The Eslami-Fellenius dot is black with a white ring; the Robertson one
    // a dot of the picture's fill colour with a white outline.
    bool ringedDot;
};

extern const ChartPlotLayout kClassChartLayout;
extern const ChartPlotLayout kClassRobLayout;

inline constexpr const char* kPrintInColourQuestion = "Do you want to print the chart in color?";
// Begins the message of a printout that failed; the reason follows.
inline constexpr const char* kChartNotPrinted = "The chart could not be printed: ";

class ChartPlot {
public:
    explicit ChartPlot(const ChartPlotLayout& layout) : layout_(layout) {}

    const ChartPlotLayout& Layout() const { return layout_; }

    // Draws the point on the picture (when it lies within the chart's axes
    // and a picture is given) and stores it in any case. A point outside
    // the axes would lie on their titles or the legend.
    void Plot(float x, float y, Surface* picture);
    // Plot of each point in turn, drawn in one batch: each point's dot and
    // then its ring, so that where dots crowd each ring lies over its own
    // dot and under the next point's.
    void PlotAll(const std::vector<PlotPoint>& points, Surface* picture);
    // Forgets the stored points; the dots drawn stay on the picture.
    void Reset() { points_.clear(); }
    const std::vector<PlotPoint>& Points() const { return points_; }
    int Count() const { return static_cast<int>(points_.size()); }

    // The calibration, taken from the lines on the first Plot.
    bool Calibrated() const { return calibrated_; }
    // Where a point lies on the window's picture, in its twips (the
    // calibration is taken first when needed); false for values outside the axes.
    bool PicturePosition(float x, float y, double& px, double& py);
    // Where a point lies on the printed page, as fractions of its width and
    // height; false for values outside the chart's axes (not positive among
    // them).
    bool PagePosition(float x, float y, double& fx, double& fy) const;

    // The rectangle (twips of the picture box) over which the window paints
    // a picture file so that its decades fall on the calibration lines.
    struct Rect {
        double left, top, width, height;
    };
    Rect PictureFileRect() const;

    // How a printout went.
    enum class PrintOutcome { Printed, NoPicture, PrinterFailed };
    // Asks whether to print in colour, shows the window (showWindow), then
    // prints the picture file over the whole page of the printer with the
    // stored points on it, and ends the document. A picture file that is
    // missing or cannot be read is told to the user and nothing is sent.
    // printerFailure says why the printer could not start this document
    // (empty when it did, or when it was never asked to); a printer that
    // failed is told with that reason, not as a picture that cannot be read.
    // Every way out ends the document, so the next printout starts afresh.
    PrintOutcome LPrint(Surface& printer, UiServices& ui, const std::string& programFolder,
                        const std::function<void()>& showWindow,
                        const std::function<std::string()>& printerFailure = nullptr);

private:
    void Calibrate();
    // PicturePosition once calibrated, inline: a long plot places every
    // point, and nearly all of their positions are in the memos.
    bool CalibratedPosition(float x, float y, double& px, double& py)
    {
        if (!InsideAxes(x, y))
            return false;
        px = xPositions_.Of(x, [this](float v) { return XPosition(v); });
        py = yPositions_.Of(y, [this](float v) { return YPosition(v); });
        return true;
    }
    // Within the axes' ranges, their ends included (and so positive).
    bool InsideAxes(float x, float y) const
    {
        const ChartPlotLayout& l = layout_;
        return x >= l.X0 && x <= l.X1 && y >= l.Y0 && y <= l.Y1;
    }
    // The position along an axis of a value, by its logarithm.
    float XPosition(float v) const;
    float YPosition(float v) const;

    const ChartPlotLayout& layout_;
    std::vector<PlotPoint> points_;
    // The picture positions of the points being drawn, kept between plots
    // so that a long table's plot, done again, asks for no fresh memory.
    std::vector<Surface::Centre> centres_;
    // The picture position along one axis of each value a plot meets, by
    // the value's bits: a long table repeats far fewer values than it has
    // rows (the readings have the resolution of their instruments), and the
    // logarithm is most of the cost of placing a point. One per axis, of
    // 8-byte slots: a plot's first lookups find the slots out of the cache,
    // and an axis of few values then reads few cache lines.
    class PositionMemo {
    public:
        // The value's position, placed by `place` when it is not kept.
        // Inline: a plot looks up two values for every point, and nearly
        // all of them are kept.
        template <class Place>
        float Of(float value, Place place)
        {
            const uint32_t bits = BitsOf(value);
            // 0 marks a free slot: the bits of +0, which no plot places.
            if (bits == 0)
                return place(value);
            if (slots_.empty())
                slots_.assign(std::size_t{1} << kSlotBits, Slot{0, 0.0f});
            Slot& slot = slots_[SlotOf(bits)];
            if (slot.key != bits) {
                slot.key = bits;
                slot.position = place(value);
            }
            return slot.position;
        }

    private:
        static constexpr int kSlotBits = 15;
        static uint32_t BitsOf(float value)
        {
            uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            return bits;
        }
        static std::size_t SlotOf(uint32_t bits)
        {
            return static_cast<uint32_t>(bits * 2654435761u) >> (32 - kSlotBits);
        }
        struct Slot {
            uint32_t key;
            float position;
        };
        std::vector<Slot> slots_;
    };
    PositionMemo xPositions_, yPositions_;
    bool calibrated_ = false;
    float xStep_ = 0, yStep_ = 0, xOrigin_ = 0, yOrigin_ = 0;
};

// The Eslami-Fellenius chart window's model.
class ClassChart : public ChartPlot {
public:
    ClassChart() : ChartPlot(kClassChartLayout) {}
};

// The Robertson (1991) chart window's model.
class ClassRob : public ChartPlot {
public:
    ClassRob() : ChartPlot(kClassRobLayout) {}
};

// The path of a file in the program folder.
std::string ProgramFolderFile(const std::string& programFolder, const std::string& name);

} // namespace sondrix
