#include "VirtualCardFile.h"

#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/Texts.h"
#include "device/VirtualBox.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace trimbelo::midi {

std::variant<Bytes, std::string> loadCardFile(const std::string& path,
                                              std::size_t missingCardSize) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Bytes memory = formattedCard(missingCardSize);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        if (const auto why = saveCardFile(path, memory)) {
            return formatText(texts::kCardFileUnwritable, path, *why);
        }
        return memory;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return formatText(texts::kCardFileUnreadable, path, std::string(std::strerror(errno)));
    }
    // A card is at most 8192 bytes: read one byte more to see a file that is too long.
    Bytes memory(kCardSize64Kbit + 1);
    in.read(reinterpret_cast<char*>(memory.data()), static_cast<std::streamsize>(memory.size()));
    if (in.bad()) {
        return formatText(texts::kCardFileUnreadable, path, std::string(std::strerror(errno)));
    }
    memory.resize(static_cast<std::size_t>(in.gcount()));
    if (!sizeByteForCardSize(memory.size())) {
        return formatText(texts::kCardFileWrongSize, path);
    }
    return memory;
}

std::optional<std::string> saveCardFile(const std::string& path, const Bytes& memory) {
    return replaceFileAtomically(path, memory);
}

bool cardFileWritable(const std::string& path) {
    // The effective ids decide, as they do for the save itself; nothing is opened.
    const std::filesystem::path file(path);
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0 &&
           ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

} // namespace trimbelo::midi
