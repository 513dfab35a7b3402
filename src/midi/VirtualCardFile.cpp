/*
 * Turns a card file into card memory and back. loadCardFile gives either the bytes or a finished
 * message, and makes the file first when there is none; saveCardFile gives the bare reason, which
 * loadCardFile wraps in its own message.
 */
#include "VirtualCardFile.h"

#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/RegularFile.h"
#include "common/Texts.h"
#include "device/VirtualBox.h"

#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace trimbelo::midi {

std::variant<Bytes, std::string> loadCardFile(const std::string& path,
                                              std::size_t missingCardSize) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Bytes memory = formattedCard(missingCardSize);
        // A failure here is left to the save below, which cannot write into a folder that does not
        // exist and supplies the reason.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        if (const auto why = saveCardFile(path, memory)) {
            return formatText(texts::kCardFileUnwritable, path, *why);
        }
        return memory;
    }
    // A FIFO or device in its place is refused, never opened; a card is at most 8192 bytes.
    FileContents file = readRegularFile(path, kCardSize64Kbit);
    if (file.failure == FileReadFailure::NotRegularFile) {
        return formatText(texts::kCardFileUnreadable, path,
                          formatText(texts::kNotRegularFile, path));
    }
    if (file.failure == FileReadFailure::TooLarge) {
        return formatText(texts::kCardFileWrongSize, path);
    }
    if (file.failure) {
        return formatText(texts::kCardFileUnreadable, path,
                          std::string(std::strerror(file.systemError)));
    }
    Bytes memory = std::move(file.bytes);
    // The length is the only test of the content: 2048 bytes pass as a card, 2000 do not.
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
    // The folder counts as well, because an atomic save puts a new file in the old one's place,
    // which needs write and search permission there. A missing file gives false.
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0 &&
           ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

} // namespace trimbelo::midi
