#pragma once
// Records of the CPT graph window's comments and layer dividers. They carry
// no behaviour; the sounding, the profiling results and the graph window keep
// them in fixed slots that live for the run of the program.

#include <string>

namespace sondrix {

// A comment placed on the graph. X and Y are fractions of the drawing's width
// and height; an empty Comment marks an unused slot.
struct Annotation {
    float X = 0;
    float Y = 0;
    std::string Comment;
};

// A layer divider. Y is a fraction of the depth axis, measured from its top.
struct DividerInfo {
    float Y = 0;
    bool Visible = false;
};

} // namespace sondrix
