// Writes the chart pictures ef_c.svg, ef_b.svg, rob_c.svg and rob_b.svg from
// the chart files, so that picture and classifier share one geometry.
//
//     make_chart_pictures DATA_FOLDER [OUT_FOLDER]
//
// reads e-f.cla and Robrtsn.dta from DATA_FOLDER and writes the pictures to
// OUT_FOLDER (DATA_FOLDER when none is given). Run it after the chart files
// change; a test checks that the shipped pictures are its output.

#include "results/chart_picture.h"
#include "results/eslami_chart.h"
#include "results/robertson_chart.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

bool Write(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "cannot write " << path << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: make_chart_pictures DATA_FOLDER [OUT_FOLDER]\n";
        return 2;
    }
    const std::string data = argv[1];
    const std::string out = argc == 3 ? argv[2] : data;
    using namespace sondrix;

    const ChartReadResult eslami = ReadEslamiChart(data + "/e-f.cla");
    const ChartReadResult robertson = ReadRobertsonChart(data + "/Robrtsn.dta");
    if (!eslami || !robertson) {
        std::cerr << (eslami ? robertson.error : eslami.error) << "\n";
        return 1;
    }
    const auto eslamiRegions = EslamiPictureRegions(*eslami.chart);
    const auto robertsonRegions = RobertsonPictureRegions(*robertson.chart);
    bool ok = true;
    for (bool colour : {true, false}) {
        ok = Write(out + (colour ? "/ef_c.svg" : "/ef_b.svg"),
                   ChartPictureSvg(eslamiRegions, EslamiPictureSpec(), colour)) && ok;
        ok = Write(out + (colour ? "/rob_c.svg" : "/rob_b.svg"),
                   ChartPictureSvg(robertsonRegions, RobertsonPictureSpec(), colour)) && ok;
    }
    return ok ? 0 : 1;
}
