#include "SharedModule.h"

#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace trimbelo {

namespace {

// The running program's folder; empty when the system does not tell.
std::filesystem::path ownFolder() {
#ifdef _WIN32
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
#else
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
#endif
}

#ifdef _WIN32
std::string lastError(const std::filesystem::path& path) {
    return "cannot load " + path.string() + " (error " + std::to_string(::GetLastError()) + ")";
}
#endif

} // namespace

std::string SharedModule::fileName(std::string_view name) {
    return std::string(name) + TRIMBELO_SHARED_MODULE_SUFFIX;
}

SharedModule SharedModule::find(std::string_view name, std::string& why) {
    const std::filesystem::path folder = ownFolder();
    if (folder.empty()) {
        why = "cannot find the program's own folder";
        return {};
    }
    const std::string file = fileName(name);
    const std::vector<std::filesystem::path> candidates = {
        folder / file,
        folder / TRIMBELO_MODULES_FROM_BIN / file,
    };
    std::error_code ec;
    for (const auto& path : candidates) {
        if (std::filesystem::is_regular_file(path, ec)) {
            return load(path, why);
        }
    }
    why = "the module " + file + " is not installed";
    return {};
}

SharedModule SharedModule::load(const std::filesystem::path& path, std::string& why) {
    SharedModule module;
#ifdef _WIN32
    module.handle_ = ::LoadLibraryW(path.wstring().c_str());
    if (module.handle_ == nullptr) {
        why = lastError(path);
        return {};
    }
#else
    module.handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module.handle_ == nullptr) {
        const char* error = ::dlerror();
        why = error != nullptr ? error : "cannot load " + path.string();
        return {};
    }
#endif
    module.path_ = path;
    return module;
}

void* SharedModule::symbol(const char* name) const {
    if (handle_ == nullptr) {
        return nullptr;
    }
#ifdef _WIN32
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
#else
    return ::dlsym(handle_, name);
#endif
}

} // namespace trimbelo
