#pragma once
// The comments and dividers of the CPT graph's views in the project file, so
// that they come back with the project: section "CPT Graph", written after
// the sounding's section and only when a view holds a comment or a divider
// (a project without any keeps exactly the sections it always had).
//
// Per view, in this order (prefix "" for the data view's comments, kept by
// the sounding; "Eslami " and "Robertson " for the profile views, kept by
// the profiling results windows 0 and -1):
//   <prefix>Comments        the slots (1..16) holding a comment, e.g. "1,4"
//   <prefix>Comment<i>.X    fraction of the drawing's width
//   <prefix>Comment<i>.Y    fraction of the drawing's height
//   <prefix>Comment<i>      the text
//   <prefix>Dividers        the slots holding a divider (profile views)
//   <prefix>Divider<i>.Y    fraction of the depth axis from its top
// Opening a project replaces every slot: a project written before comments
// were kept opens with none.

#include <string>

namespace sondrix {

class Data;
class IniFile;
class ProjectSections;
class ResultForms;

inline constexpr const char* kCPTGraphSection = "CPT Graph";

// Any view holds a comment or a divider.
bool HasGraphNotes(const Data& sounding, ResultForms& results);
void SaveGraphNotes(IniFile& ini, const std::string& fileName, const Data& sounding, ResultForms& results);
// Empties every slot, then reads the section. False when a slot that the
// section lists lacks its keys (what could be read is kept).
bool LoadGraphNotes(IniFile& ini, const std::string& fileName, Data& sounding, ResultForms& results);

// Registers the section with the project file's owners, after the sounding.
void RegisterGraphSections(ProjectSections& sections, Data& sounding, ResultForms& results);

} // namespace sondrix
