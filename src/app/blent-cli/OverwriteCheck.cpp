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
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) {
        return true;
    }
    // With --force the file a link names is replaced and the link stays: say where it goes.
    if (fs::is_symlink(status)) {
        context.err << formatText(trimbelo::texts::kFileIsLink, path,
                                  fs::read_symlink(path, ec).string())
                    << '\n';
        return false;
    }
    context.err << formatText(trimbelo::texts::kFileExists, path) << '\n';
    return false;
}

} // namespace trimbelo::cli
