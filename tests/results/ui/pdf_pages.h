#pragma once
// The number of pages of a PDF file that the printer surface wrote.

#include "support/fixtures.h"

#include <string>

namespace sondrix::testing {

inline int PdfPageCount(const std::string& path)
{
    const std::string pdf = ReadFileBytes(path);
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    return pages;
}

} // namespace sondrix::testing
