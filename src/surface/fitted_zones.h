#pragma once
// A table written in print zones, printed so that it fits the page: on the
// printer each zone is as wide as the widest text printed in it (measured in
// the font actually used) plus a gap, and the font is made smaller until the
// widest line fits the printable width. Every text that begins a zone is
// placed at that zone's start, so a row keeps its columns whatever the texts
// before it, on every page. A text file keeps its fixed zones of 14
// characters (surface/surface.h); only the printout is fitted.
//
// Lines without any zone step (titles, totals) are not part of the table:
// they print from the left edge and do not widen the zones.

#include "surface/surface.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace sondrix {

// Where the lines of a table go, item by item.
class ZoneOutput {
public:
    virtual ~ZoneOutput() = default;
    // A text, then (when zoneStep) the step to the next zone.
    virtual void Item(std::string_view text, bool zoneStep) = 0;
    virtual void EndLine() = 0;
    // The texts from here on in the table's font size times the factor (a
    // table starts at 1).
    virtual void Scale(double factor) = 0;
    // The last `rows` rows of a table follow, then `closingLines` lines
    // that close it (totals, the empty lines among them counted). Where those
    // rows would end a printed page and the closing lines begin the next one,
    // that page ends here instead: the closing lines never stand on a page
    // without the table. Anywhere else nothing changes.
    virtual void KeepRowsWithClosingLines(int /*rows*/, int /*closingLines*/) {}
};

// The zones found by measuring a table on a device in its selected font.
class ZoneMeasure : public ZoneOutput {
public:
    ZoneMeasure(Surface& device, double points) : device_(device), points_(points) { device_.SetFontSize(points); }

    void Item(std::string_view text, bool zoneStep) override
    {
        if (!text.empty())
            zoneText_ += device_.TextWidth(std::string(text));
        if (zoneStep) {
            CloseZone();
            ++zone_;
            stepped_ = true;
        }
    }
    void EndLine() override
    {
        if (stepped_)
            CloseZone();
        zone_ = 0;
        zoneText_ = 0;
        stepped_ = false;
    }
    void Scale(double factor) override { device_.SetFontSize(points_ * factor); }

    // The start of each zone from the left edge, with the gap after each.
    std::vector<double> Starts(double gap) const
    {
        std::vector<double> starts(widths_.size(), 0.0);
        for (std::size_t k = 1; k < widths_.size(); ++k)
            starts[k] = starts[k - 1] + widths_[k - 1] + gap;
        return starts;
    }
    // How far the widest line of the table reaches with those starts.
    double TableWidth(double gap) const
    {
        const std::vector<double> starts = Starts(gap);
        double widest = 0;
        for (std::size_t k = 0; k < widths_.size(); ++k)
            if (widths_[k] > 0)
                widest = std::max(widest, starts[k] + widths_[k]);
        return widest;
    }

private:
    void CloseZone()
    {
        if (widths_.size() <= zone_)
            widths_.resize(zone_ + 1, 0.0);
        widths_[zone_] = std::max(widths_[zone_], zoneText_);
        zoneText_ = 0;
    }

    Surface& device_;
    double points_;
    std::vector<double> widths_;
    std::size_t zone_ = 0;
    double zoneText_ = 0;
    bool stepped_ = false;
};

// Prints the items on the device with the zone starts given.
class FittedZoneWriter : public ZoneOutput {
public:
    FittedZoneWriter(Surface& device, double points, std::vector<double> starts, double left)
        : device_(device), points_(points), starts_(std::move(starts)), left_(left)
    {
        device_.SetFontSize(points);
    }

    void Item(std::string_view text, bool zoneStep) override
    {
        if (!text.empty()) {
            if (atZoneStart_)
                device_.SetCurrentX(left_ + (zone_ < starts_.size() ? starts_[zone_] : 0.0));
            device_.Print(std::string(text));
            atZoneStart_ = false;
        }
        if (zoneStep) {
            ++zone_;
            atZoneStart_ = true;
        }
    }
    void EndLine() override
    {
        device_.EndLine();
        zone_ = 0;
        atZoneStart_ = true;
    }
    void Scale(double factor) override { device_.SetFontSize(points_ * factor); }
    void KeepRowsWithClosingLines(int rows, int closingLines) override
    {
        if (!device_.IsPrinter() || rows < 1 || closingLines < 1)
            return;
        const double top = device_.ScaleTop();
        const double bottom = top + device_.ScaleHeight();
        const double lineHeight = device_.TextHeight("H");
        double y = device_.CurrentY();
        if (!(lineHeight > 0) || y <= top)
            return;
        // Line after line, as the device itself decides where a line fits.
        for (int i = 0; i < rows; ++i, y += lineHeight)
            if (y + lineHeight > bottom)
                return; // the rows begin the next page by themselves
        for (int i = 0; i < closingLines; ++i, y += lineHeight)
            if (y + lineHeight > bottom) {
                device_.NewPage();
                return;
            }
    }

private:
    Surface& device_;
    double points_;
    std::vector<double> starts_;
    double left_;
    std::size_t zone_ = 0;
    bool atZoneStart_ = true;
};

// The gap between two zones: two digits of the table's font.
inline double ZoneGap(Surface& device) { return device.TextWidth("00"); }

// Prints the table that `write` writes to the output it is given (called
// once for each measurement and once to print): the device's own font at
// the size given, or smaller so that the widest line fits between the left
// edge of the scale and its right edge. Returns the size printed with.
template <class Write>
double PrintFittedZones(Surface& device, double fontPoints, Write&& write)
{
    const double available = device.ScaleWidth();
    double size = fontPoints;
    std::vector<double> starts;
    // Text widths follow the size closely but not exactly (hinting): a few
    // measurements settle it.
    constexpr int kMeasurements = 4;
    for (int attempt = 1;; ++attempt) {
        ZoneMeasure measure(device, size);
        write(static_cast<ZoneOutput&>(measure));
        device.SetFontSize(size);
        const double gap = ZoneGap(device);
        const double width = measure.TableWidth(gap);
        starts = measure.Starts(gap);
        if (!(available > 0) || width <= available || attempt == kMeasurements)
            break;
        size = std::max(1.0, size * available / width * 0.99);
    }
    FittedZoneWriter writer(device, size, std::move(starts), device.ScaleLeft());
    write(static_cast<ZoneOutput&>(writer));
    return size;
}

} // namespace sondrix
