#include "common/Format.h"

#include <charconv>
#include <cstring>

namespace trimbelo::detail {

std::optional<std::string> formatPlain(std::string_view pattern, std::span<const PlainArg> args) {
    pattern = pattern.substr(0, pattern.find('\0')); // where printf's pattern ends
    std::string out;
    out.reserve(pattern.size() + 8 * args.size());
    std::size_t next = 0;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t percent = pattern.find('%', at);
        out.append(pattern.substr(at, percent - at));
        if (percent == std::string_view::npos) {
            break;
        }
        if (percent + 1 == pattern.size()) {
            return std::nullopt;
        }
        const char conversion = pattern[percent + 1];
        at = percent + 2;
        if (conversion == '%') {
            out.push_back('%');
            continue;
        }
        if ((conversion != 'd' && conversion != 'i' && conversion != 's') || next == args.size()) {
            return std::nullopt;
        }
        const PlainArg& arg = args[next++];
        if (conversion == 's') {
            if (arg.text == nullptr) {
                return std::nullopt;
            }
            out.append(arg.text, std::strlen(arg.text));
        } else {
            if (arg.text != nullptr) {
                return std::nullopt;
            }
            char digits[16];
            const auto [end, error] = std::to_chars(digits, digits + sizeof digits, arg.number);
            out.append(digits, end);
        }
    }
    return out;
}

} // namespace trimbelo::detail
