#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trimbelo {

// One settings key of a program ("Dravelle/Blent"): named text and 32-bit number values
// that outlive the run. A value that is missing, or of the other kind, reads as nothing;
// a write that cannot be made is lost (nothing here is ever reported to the user).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::optional<std::string> readString(std::string_view name) const = 0;
    virtual std::optional<std::uint32_t> readNumber(std::string_view name) const = 0;
    virtual void writeString(std::string_view name, std::string_view value) = 0;
    virtual void writeNumber(std::string_view name, std::uint32_t value) = 0;
};

} // namespace trimbelo
