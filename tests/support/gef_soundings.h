#pragma once
// The import set-ups of the two GEF soundings among the fixtures: their
// columns are separated by ';' and their values start below the GEF header.

#include "core/ascii_import.h"
#include "support/fixtures.h"

#include <string>

namespace sondrix::testing {

// pygef_cpt.gef: depth, qc, fs and u2 in columns 1, 2, 4 and 6 from line 83;
// its first line holds the void value -999999 that the file declares in every
// column but depth, and its last four lines hold it in the fs column.
inline AsciiImportOptions PygefSoundingOptions()
{
    AsciiImportOptions options;
    options.delimiter = ';';
    options.collapse = false;
    options.depthColumn = 1;
    options.qcColumn = 2;
    options.fsColumn = 4;
    options.uColumn = 6;
    options.valuesStart = 83;
    return options;
}

// A copy of pygef_cpt.gef whose header declares no void value (its
// #COLUMNVOID lines renamed), as a file that does not declare -999999 gives
// it: its path.
inline std::string PygefWithoutVoidDeclarations()
{
    std::string bytes = ReadFileBytes(SoundingPath("pygef_cpt.gef"));
    for (std::size_t at = bytes.find("#COLUMNVOID"); at != std::string::npos; at = bytes.find("#COLUMNVOID"))
        bytes.replace(at, 11, "#COLUMNINFO");
    const std::string path = MakeTempDir() + "/undeclared.gef";
    WriteFileBytes(path, bytes);
    return path;
}

// GEOLibPlus_CPT000000217393_IMBRO.gef, the registry sounding of 1261 lines:
// depth, qc, fs and u2 in columns 1, 2, 10 and 12 from line 102; twelve lines
// hold the void values that the file declares for fs or u2.
inline AsciiImportOptions RegistrySoundingOptions()
{
    AsciiImportOptions options;
    options.delimiter = ';';
    options.collapse = false;
    options.depthColumn = 1;
    options.qcColumn = 2;
    options.fsColumn = 10;
    options.uColumn = 12;
    options.valuesStart = 102;
    return options;
}

} // namespace sondrix::testing
