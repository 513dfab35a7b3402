#include "VirtualCardFile.h"

#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/RegularFile.h"
#include "common/Texts.h"
#include "device/VirtualBox.h"
#include "system/FileCalls.h"
#include "system/Utf8Path.h"

#include <cstring>
#include <filesystem>

namespace trimbelo::midi {

std::variant<Bytes, std::string> loadCardFile(const std::string& path,
                                              std::size_t missingCardSize) {
    std::error_code ec;
    const std::filesystem::path file = pathFromUtf8(path);
    if (!std::filesystem::exists(file, ec)) {
        Bytes memory = formattedCard(missingCardSize);
        std::filesystem::create_directories(file.parent_path(), ec);
        if (const auto why = saveCardFile(path, memory)) {
            return formatText(texts::kCardFileUnwritable, path, *why);
        }
        return memory;
    }
    // A FIFO or device in its place is refused, never opened; a card is at most 8192 bytes.
    FileContents contents = readRegularFile(file, kCardSize64Kbit);
    if (contents.failure == FileReadFailure::NotRegularFile) {
        return formatText(texts::kCardFileUnreadable, path,
                          formatText(texts::kNotRegularFile, path));
    }
    if (contents.failure == FileReadFailure::TooLarge) {
        return formatText(texts::kCardFileWrongSize, path);
    }
    if (contents.failure) {
        return formatText(texts::kCardFileUnreadable, path,
                          std::string(std::strerror(contents.systemError)));
    }
    Bytes memory = std::move(contents.bytes);
    if (!sizeByteForCardSize(memory.size())) {
        return formatText(texts::kCardFileWrongSize, path);
    }
    return memory;
}

std::optional<std::string> saveCardFile(const std::string& path, const Bytes& memory) {
    return replaceFileAtomically(pathFromUtf8(path), memory);
}

bool cardFileWritable(const std::string& path) {
    // The effective ids decide, as they do for the save itself.
    const std::filesystem::path file = pathFromUtf8(path);
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    return !files::checkWritable(file) && !files::checkFolderWritable(folder);
}

} // namespace trimbelo::midi
