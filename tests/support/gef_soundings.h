#pragma once
// The import set-ups of the two GEF soundings among the fixtures: their
// columns are separated by ';' and their values start below the GEF header.

#include "core/ascii_import.h"

namespace sondrix::testing {

// pygef_cpt.gef: depth, qc, fs and u2 in columns 1, 2, 4 and 6 from line 83;
// its first line holds the void marker -999999 in every column but depth.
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

// GEOLibPlus_CPT000000217393_IMBRO.gef, the registry sounding of 1261
// readings: depth, qc, fs and u2 in columns 1, 2, 10 and 12 from line 102.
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
