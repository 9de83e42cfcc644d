#pragma once
// The benchmarks' reading of the process's own memory figures.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace sondrix::bench {

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 when missing.
inline long KilobytesOf(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

} // namespace sondrix::bench
