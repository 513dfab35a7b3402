#pragma once

// A new folder of the test's own under the system's temporary folder (mode 0700 on
// POSIX, as mkdtemp makes it), on every system.

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace trimbelo::testing {

inline std::filesystem::path makeScratchFolder(const std::string& prefix) {
    namespace fs = std::filesystem;
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path dir =
            fs::temp_directory_path() / (prefix + "-" + std::to_string(random() % 1000000000u));
        std::error_code ec;
        if (fs::create_directory(dir, ec)) {
            fs::permissions(dir, fs::perms::owner_all, ec);
            return dir;
        }
    }
    throw std::runtime_error("no scratch folder could be made");
}

} // namespace trimbelo::testing

// What a test of POSIX behaviour (FIFOs, device nodes, fork, file modes, owners) says
// when it skips on Windows; its body is compiled on POSIX only.
#define TRIMBELO_POSIX_ONLY_REASON                                                                 \
    "needs POSIX file behaviour (FIFOs, devices, fork, modes, owners)"
