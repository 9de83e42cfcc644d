#include "core/data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace sondrix {
namespace {

struct ColumnsCase {
    const char* what;
    bool fs, u2, gwt, ratio;
    const char* length;
    const char* pressure;
};

// Readings that cross the water table, with a negative pore pressure and a
// u2 above qt (qE 0), in the base units.
Data CaseSounding(const ColumnsCase& c)
{
    Data d;
    if (!c.fs)
        d.SetFsPresent(false);
    if (!c.u2)
        d.SetU2Present(false);
    for (int i = 0; i < 40; ++i) {
        d.AddItem();
        const int32_t j = d.UBnd();
        d.SetDepth(j, "m", 0.037 * (i + 1));
        d.SetQc(j, "MPa", i == 7 ? 0.0 : 1.3 + 0.71 * std::sin(i * 0.9));
        d.SetFs(j, "KPa", 12.5 + 3.1 * i);
        d.SetU2(j, "KPa", i == 11 ? 4000.0 : -30.0 + 9.7 * i);
    }
    if (c.gwt)
        d.SetGWT("m", 0.5);
    if (c.ratio)
        d.a = 0.8f;
    d.UnitWeight = 9.81f;
    return d;
}

// The columns and the single reading hold, bit for bit, what the accessors
// give reading by reading, whatever the presence of fs and u2, the water
// table, the area ratio and the units.
TEST(DataColumns, HoldWhatTheAccessorsGiveForEveryReading)
{
    const ColumnsCase cases[] = {
        {"all measured", true, true, true, true, "m", "MPa"},
        {"no fs", false, true, true, false, "m", "MPa"},
        {"no u2: u0 in its place", true, false, true, true, "m", "KPa"},
        {"no water table", true, true, false, true, "ft", "tsf"},
        {"neither fs nor u2", false, false, true, false, "ft", "psi"},
        {"unknown unit: 0", true, true, true, true, "furlong", "MPa"},
    };
    for (const ColumnsCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Data d = CaseSounding(c);
        const Data::ReadingColumns columns = d.Columns(c.length, c.pressure);
        ASSERT_EQ(columns.depth.size(), static_cast<size_t>(d.Count()));
        for (int32_t j = d.LBnd(); j <= d.UBnd(); ++j) {
            SCOPED_TRACE(j);
            const auto s = static_cast<size_t>(j - d.LBnd());
            EXPECT_EQ(columns.depth[s], d.depth(j, c.length));
            EXPECT_EQ(columns.fs[s], d.fs(j, c.pressure));
            EXPECT_EQ(columns.qt[s], d.qt(j, c.pressure));
            EXPECT_EQ(columns.u2[s], d.u2(j, c.pressure));
            EXPECT_EQ(columns.u0[s], d.u0(j, c.pressure));
            EXPECT_EQ(columns.qE[s], d.qE(j, c.pressure));
            const Data::Reading r = d.At(j, Data::LengthUnit(c.length), Data::PressureUnit(c.pressure));
            EXPECT_EQ(r.depth, d.depth(j, c.length));
            EXPECT_EQ(r.qc, d.qc(j, c.pressure));
            EXPECT_EQ(r.fs, d.fs(j, c.pressure));
            EXPECT_EQ(r.u2, d.u2(j, c.pressure));
            EXPECT_EQ(r.u0, d.u0(j, c.pressure));
            EXPECT_EQ(r.qt, d.qt(j, c.pressure));
            EXPECT_EQ(r.qE, d.qE(j, c.pressure));
        }
        EXPECT_THROW(d.At(d.UBnd() + 1, Data::LengthUnit("m"), Data::PressureUnit("MPa")), std::out_of_range);
    }
    EXPECT_TRUE(Data().Columns("m", "MPa").qE.empty());
}

} // namespace
} // namespace sondrix
