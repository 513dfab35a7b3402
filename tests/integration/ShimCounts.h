#pragma once

#include "Process.h"

#include <sstream>
#include <string>

namespace trimbelo::integration {

// The shim the JACK tests preload (tests/jack/jack_shim.c), where it can be: a sanitizer's
// own allocator and interceptors come first, and the shim's cannot stand beside them.
#if defined(TRIMBELO_JACK_SHIM_PATH) && !defined(__SANITIZE_THREAD__) &&                           \
    !defined(__SANITIZE_ADDRESS__)
inline const std::string kShimPath = TRIMBELO_JACK_SHIM_PATH;
#else
inline const std::string kShimPath;
#endif

// What the shim counted in the process callbacks, summed over the lines that every
// process which preloaded it wrote at its exit.
struct ShimCounts {
    long callbacks = 0;
    long forbidden = 0;
    std::string first; // the first forbidden call seen, or empty

    static ShimCounts read(const std::string& path) {
        ShimCounts counts;
        std::istringstream lines(readFile(path));
        std::string word;
        long callbacks = 0;
        long forbidden = 0;
        std::string first;
        while (lines >> word >> callbacks >> word >> forbidden >> word >> first) {
            counts.callbacks += callbacks;
            counts.forbidden += forbidden;
            if (first != "-") {
                counts.first = first;
            }
        }
        return counts;
    }
};

} // namespace trimbelo::integration
