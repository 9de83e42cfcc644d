#pragma once
// Small fake runs that fill a results model in the order the real pile and
// profiling runs use, shared by the model, report and window tests.

#include "results/result_form.h"

#include <string>
#include <vector>

namespace sondrix::testing {

// A pile run of two toe points and three shaft points (metric units).
inline void FillSmallPileResult(ResultForm& form)
{
    form.Reset();
    form.Method = "LCPC";
    form.Toe_TitleList("Depth,qc");
    form.Toe_UnitList("m,MPa");
    form.Add_ToeLine({9.75, 5.5});
    form.Add_ToeLine({10.25, 12.3456});
    form.rtt(8.765);
    form.Shaft_TitleList("Depth,qt,fs,rs,Rs,Soil Denotation");
    form.Shaft_UnitList("m,MPa,KPa,KPa,KN,--");
    form.Mobilized(0, 0.0);
    form.Mobilized(1, 1.5);
    form.Add_ShaftLine({1.0, 0.5, 25.0, 12.34, 1.5, std::string("Sand")});
    form.Mobilized(2, 3.25);
    form.Add_ShaftLine({2.0, 1.25, 40.0, 20.0, 3.25, std::string("Clay")});
    form.Mobilized(3, 6.0);
    form.Add_ShaftLine({3.0, 10.0, 125.5, 27.5, 6.0, std::string("Sand")});
    form.Rt(12.34);
    form.Rs(5.67);
    form.Ru(18.01);
    form.GotData = true;
}

// An Eslami-Fellenius profiling run of two depths (metric units).
inline void FillSmallProfileResult(ResultForm& form)
{
    form.Reset();
    form.Method = "Eslami-Fellenius";
    form.Shaft_TitleList("Depth,qt,fs,u0,u2,qE,Rf,Soil Denotation");
    form.ProfileForm();
    form.Shaft_UnitList("m,MPa,KPa,KPa,KPa,MPa,%, ");
    form.Add_ShaftLine({1.1, 0.8, 40.0, 0.0, 15.0, 0.785, 5.0, std::string("Clay")});
    form.Add_ShaftLine({1.2, 12.5, 62.5, 1.0, 20.0, 12.48, 0.5, std::string("Sand")});
    form.GotData = true;
}

} // namespace sondrix::testing
