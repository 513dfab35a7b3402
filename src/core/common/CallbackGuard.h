#pragma once

#include <exception>
#include <string_view>

namespace trimbelo {

// The MIDI system and the synthesiser call us on threads of their own, through C code that
// an exception must never cross (it would end the program). call runs here; anything it
// throws is handed to record (by its text) and the caller carries on. A record that throws
// in turn is given up on.
template <typename Call, typename Record> void callGuarded(Call&& call, Record&& record) noexcept {
    try {
        call();
    } catch (const std::exception& e) {
        try {
            record(std::string_view(e.what()));
        } catch (...) {
        }
    } catch (...) {
        try {
            record(std::string_view("an unknown exception"));
        } catch (...) {
        }
    }
}

} // namespace trimbelo
