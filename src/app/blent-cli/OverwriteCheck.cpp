#include "OverwriteCheck.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "system/Utf8Path.h"

#include <filesystem>
#include <ostream>

namespace trimbelo::cli {

bool mayWrite(CommandContext& context, const std::string& path) {
    if (context.options.force) {
        return true;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file = pathFromUtf8(path);
    const fs::file_status status = fs::symlink_status(file, ec);
    if (!fs::exists(status)) {
        return true;
    }
    // With --force the file a link names is replaced and the link stays: say where it goes.
    if (fs::is_symlink(status)) {
        context.err << formatText(trimbelo::texts::kFileIsLink, path,
                                  utf8FromPath(fs::read_symlink(file, ec)))
                    << '\n';
        return false;
    }
    context.err << formatText(trimbelo::texts::kFileExists, path) << '\n';
    return false;
}

} // namespace trimbelo::cli
