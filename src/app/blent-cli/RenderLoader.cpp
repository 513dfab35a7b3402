#include "RenderLoader.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include <dlfcn.h>

namespace trimbelo::cli {

RenderFunction loadRenderer(std::string& why) {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        why = "cannot find the program's own folder";
        return nullptr;
    }
    const std::vector<std::filesystem::path> candidates = {
        program.parent_path() / TRIMBELO_RENDER_MODULE,
        program.parent_path() / TRIMBELO_RENDER_MODULE_FROM_BIN / TRIMBELO_RENDER_MODULE,
    };
    for (const auto& path : candidates) {
        if (!std::filesystem::is_regular_file(path, ec)) {
            continue;
        }
        // Kept loaded for the rest of the run.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* error = ::dlerror();
            why = error != nullptr ? error : "cannot load " + path.string();
            return nullptr;
        }
        if (auto* entry = reinterpret_cast<RenderEntry>(::dlsym(module, kRenderEntryName))) {
            return entry();
        }
        why = path.string() + " is no rendering module";
        return nullptr;
    }
    why = std::string("the rendering module ") + TRIMBELO_RENDER_MODULE + " is not installed";
    return nullptr;
}

} // namespace trimbelo::cli
