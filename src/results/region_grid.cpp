#include "results/region_grid.h"

#include "results/classification_chart.h"

#include <algorithm>
#include <limits>

namespace sondrix {

RegionGrid::RegionGrid(const std::vector<ChartRegion>& regions, const std::vector<ChartEdge>& edges,
                       const std::function<int(float, float)>& exactAt)
{
    if (regions.empty() || regions.size() >= kUnknown)
        return;
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    for (const ChartRegion& r : regions) {
        minX = std::min(minX, double{r.MinX});
        minY = std::min(minY, double{r.MinY});
        maxX = std::max(maxX, double{r.MaxX});
        maxY = std::max(maxY, double{r.MaxY});
    }
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY) ||
        !(maxX > minX) || !(maxY > minY))
        return;
    // Farther out, the crossing rule's single precision differences can
    // overflow, and its answers stop following the edges marked here.
    const double largest = std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)});
    if (largest > std::numeric_limits<float>::max() / 4)
        return;
    // A little past the boxes, so that the points on their borders fall in
    // whole cells.
    const double padX = (maxX - minX) / kSide, padY = (maxY - minY) / kSide;
    x0_ = minX - padX;
    y0_ = minY - padY;
    perX_ = kSide / (maxX + padX - x0_);
    perY_ = kSide / (maxY + padY - y0_);
    // The crossing rule computes in single precision: a point this close to
    // an edge may fall on either side of it, so its cell is left to the rule.
    const double margin = kLeastMargin * (1 + largest);

    cells_.assign(static_cast<std::size_t>(kSide) * kSide, kUnknown);
    for (const ChartEdge& edge : edges)
        MarkCellsNear(edge, margin);

    // Cells that touch along a side, neither of them near an edge, lie on
    // the same side of every edge: one answer serves them all.
    std::vector<int> reached;
    for (int start = 0; start < kSide * kSide; ++start) {
        if (cells_[static_cast<std::size_t>(start)] != kUnknown)
            continue;
        const float x = static_cast<float>(x0_ + (start % kSide + 0.5) / perX_);
        const float y = static_cast<float>(y0_ + (start / kSide + 0.5) / perY_);
        const int answer = exactAt(x, y);
        const uint8_t value = answer >= 0 && answer < kUnknown ? static_cast<uint8_t>(answer) : kNearEdge;
        cells_[static_cast<std::size_t>(start)] = value;
        reached.assign(1, start);
        while (!reached.empty()) {
            const int cell = reached.back();
            reached.pop_back();
            const int cx = cell % kSide, cy = cell / kSide;
            const int neighbours[] = {cx > 0 ? cell - 1 : -1, cx + 1 < kSide ? cell + 1 : -1,
                                      cy > 0 ? cell - kSide : -1, cy + 1 < kSide ? cell + kSide : -1};
            for (int next : neighbours) {
                if (next >= 0 && cells_[static_cast<std::size_t>(next)] == kUnknown) {
                    cells_[static_cast<std::size_t>(next)] = value;
                    reached.push_back(next);
                }
            }
        }
    }
}

void RegionGrid::MarkCellsNear(const ChartEdge& edge, double margin)
{
    auto cellX = [&](double x) { return static_cast<int>(std::clamp(std::floor((x - x0_) * perX_), 0.0, kSide - 1.0)); };
    auto cellY = [&](double y) { return static_cast<int>(std::clamp(std::floor((y - y0_) * perY_), 0.0, kSide - 1.0)); };
    const double x1 = edge.x1, y1 = edge.y1, x2 = edge.x2, y2 = edge.y2;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
        std::fill(cells_.begin(), cells_.end(), kNearEdge);
        return;
    }
    // An upright edge is taken by comparisons alone; one that is nearly
    // upright has a slope whose rounding can carry it anywhere in its
    // columns, so they are left to the rule from bottom to top.
    const bool upright = x1 == x2;
    const bool steep = !upright && x2 - x1 < margin;
    for (int cx = cellX(x1 - margin); cx <= cellX(x2 + margin); ++cx) {
        double low = std::min(y1, y2), high = std::max(y1, y2);
        if (steep) {
            low = -std::numeric_limits<double>::infinity();
            high = std::numeric_limits<double>::infinity();
        } else if (!upright) {
            // The part of the edge over the column, the column widened by
            // the margin on both sides.
            const double from = std::max(x0_ + cx / perX_ - margin, x1);
            const double to = std::min(x0_ + (cx + 1) / perX_ + margin, x2);
            if (from > to)
                continue;
            const double yFrom = y1 + (y2 - y1) * (from - x1) / (x2 - x1);
            const double yTo = y1 + (y2 - y1) * (to - x1) / (x2 - x1);
            low = std::min(yFrom, yTo);
            high = std::max(yFrom, yTo);
        }
        for (int cy = cellY(low - margin); cy <= cellY(high + margin); ++cy)
            cells_[static_cast<std::size_t>(cy) * kSide + static_cast<std::size_t>(cx)] = kNearEdge;
    }
}

} // namespace sondrix
