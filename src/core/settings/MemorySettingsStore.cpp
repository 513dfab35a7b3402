#include "settings/MemorySettingsStore.h"

namespace trimbelo {

std::optional<std::string> MemorySettingsStore::readString(std::string_view name) const {
    const auto it = values_.find(name);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) {
        return std::nullopt;
    }
    return std::get<std::string>(it->second);
}

std::optional<std::uint32_t> MemorySettingsStore::readNumber(std::string_view name) const {
    const auto it = values_.find(name);
    if (it == values_.end() || !std::holds_alternative<std::uint32_t>(it->second)) {
        return std::nullopt;
    }
    return std::get<std::uint32_t>(it->second);
}

void MemorySettingsStore::writeString(std::string_view name, std::string_view value) {
    values_.insert_or_assign(std::string(name), Value(std::string(value)));
}

void MemorySettingsStore::writeNumber(std::string_view name, std::uint32_t value) {
    values_.insert_or_assign(std::string(name), Value(value));
}

} // namespace trimbelo
