#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace trimbelo {

// A part of a program built as a shared module and loaded at run time, so that the
// libraries it needs are loaded only when it is used, not at every start. A loaded module
// stays loaded for the rest of the run: what it made may live until the end.
class SharedModule {
public:
    SharedModule() = default;

    // The module called name (its file name without the platform's suffix): beside the
    // program, as in a build tree, else in the folder where the package installs modules.
    // Empty, with the reason in why, when it is in neither or cannot be loaded.
    static SharedModule find(std::string_view name, std::string& why);
    // The module at this path; empty, with the reason in why, when it cannot be loaded.
    static SharedModule load(const std::filesystem::path& path, std::string& why);
    // The module's file name: name with the platform's suffix (".so", ".dll").
    static std::string fileName(std::string_view name);

    explicit operator bool() const { return handle_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

    // The module's function called name, null when it has none.
    template <typename Function> Function function(const char* name) const {
        return reinterpret_cast<Function>(symbol(name));
    }

private:
    void* symbol(const char* name) const;

    void* handle_ = nullptr;
    std::filesystem::path path_;
};

} // namespace trimbelo
