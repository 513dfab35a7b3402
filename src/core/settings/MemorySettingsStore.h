#pragma once

#include "settings/SettingsStore.h"

#include <map>
#include <variant>

namespace trimbelo {

// A settings store that lives as long as the object: for tests, and for runs that must
// leave the user's settings alone.
class MemorySettingsStore : public SettingsStore {
public:
    using Value = std::variant<std::string, std::uint32_t>;

    std::optional<std::string> readString(std::string_view name) const override;
    std::optional<std::uint32_t> readNumber(std::string_view name) const override;
    void writeString(std::string_view name, std::string_view value) override;
    void writeNumber(std::string_view name, std::uint32_t value) override;

    // Every value written so far, by name.
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

private:
    std::map<std::string, Value, std::less<>> values_;
};

} // namespace trimbelo
