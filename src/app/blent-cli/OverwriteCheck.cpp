#include "OverwriteCheck.h"

#include "common/Format.h"
#include "common/Texts.h"

#include <filesystem>
#include <ostream>

namespace trimbelo::cli {

bool mayWrite(CommandContext& context, const std::string& path) {
    if (context.options.force) {
        return true;
    }
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        return true;
    }
    context.err << formatText(trimbelo::texts::kFileExists, path) << '\n';
    return false;
}

} // namespace trimbelo::cli
