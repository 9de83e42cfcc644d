#pragma once
// File > Print CPT Data: the data grid's texts, below the test information's
// header, on the printer (LPrint), as a paginated text listing (Print2File:
// 50 grid rows a page, each page numbered and followed by a form feed and
// the repeated header) and as a comma-separated export (ExportASCII). All
// three write the cells as the grid shows them, in print zones of 14
// columns; the files always use "." as the decimal point and CR LF line ends.

#include <string>

namespace sondrix {

class DataForm;
class InfoForm;
class Surface;

inline constexpr int kListingRowsPerPage = 50;

// The whole listing as Print2File writes it.
std::string CptListingText(const DataForm& grid, const InfoForm& info);
// The whole export as ExportASCII writes it.
std::string CptExportText(const DataForm& grid, const InfoForm& info);

// Write the text to the file, replacing it whole or not at all. Throw
// std::runtime_error naming the file when it cannot be written.
void Print2File(const DataForm& grid, const InfoForm& info, const std::string& fileName);
void ExportASCII(const DataForm& grid, const InfoForm& info, const std::string& fileName);

// Prints every grid row on the device in print zones fitted to the page
// (charting/fitted_zones.h: the device's font or smaller), with the decimal
// separator given (the screen's, as the grid shows the cells). The caller
// prints the header first and ends the document.
void LPrint(const DataForm& grid, Surface& device, char decimalSeparator = '.');

} // namespace sondrix
