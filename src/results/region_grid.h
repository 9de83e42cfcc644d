#pragma once
// The answers of a classification chart over a grid of small cells, for the
// cells that no edge comes near: all points of such a cell lie in the same
// regions, so the answer for its centre is the answer for every point in
// it. A long sounding classifies most readings by one lookup; a reading in
// a cell that an edge crosses or passes close to is left to the polygons.

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace sondrix {

struct ChartRegion;
struct ChartEdge;

class RegionGrid {
public:
    RegionGrid() = default;
    // The grid over the regions' bounding boxes. exactAt(x, y) is the
    // chart's own answer (the first region holding the point, or 0), asked
    // once for each set of cells that no edge separates. A chart with more
    // regions than a cell can name, without area, or with coordinates near
    // the limits of single precision gets no grid.
    RegionGrid(const std::vector<ChartRegion>& regions, const std::vector<ChartEdge>& edges,
               const std::function<int(float, float)>& exactAt);

    // No edge comes within this distance (chart units) of a cell the grid
    // knows: its answer holds for every point that near the cell.
    static constexpr double kLeastMargin = 1e-4;

    // The region number for the point, or -1 where the grid does not know
    // it (no grid, outside it, or a cell near an edge).
    int At(float x, float y) const
    {
        if (cells_.empty())
            return -1;
        const double gx = (double{x} - x0_) * perX_;
        const double gy = (double{y} - y0_) * perY_;
        if (!(gx >= 0 && gx < kSide && gy >= 0 && gy < kSide))
            return -1;
        const uint8_t cell = cells_[static_cast<std::size_t>(gy) * kSide + static_cast<std::size_t>(gx)];
        return cell == kNearEdge ? -1 : cell;
    }

private:
    static constexpr int kSide = 256;
    static constexpr uint8_t kNearEdge = 255;
    static constexpr uint8_t kUnknown = 254;

    void MarkCellsNear(const ChartEdge& edge, double margin);

    double x0_ = 0, y0_ = 0;     // the grid's lower left corner, chart coordinates
    double perX_ = 0, perY_ = 0; // cells per chart unit
    std::vector<uint8_t> cells_; // row by row from y0_, kSide by kSide
};

} // namespace sondrix
