#include "programmap/AdditionalDataText.h"

#include "common/Format.h"
#include "common/Hex.h"
#include "common/Texts.h"
#include "document/ProgramMap.h"

namespace trimbelo {

std::string additionalDataText(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (const std::uint8_t b : bytes) {
        text += formatText(texts::kAdditionalDataByte, static_cast<unsigned>(b));
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> parseAdditionalData(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + 1 >= text.size()) {
            return std::nullopt;
        }
        const auto high = hexDigitValue(text[i]);
        const auto low = hexDigitValue(text[i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(*high * 16 + *low));
        i += 2;
        if (i < text.size()) {
            if (text[i] != ' ') {
                return std::nullopt;
            }
            ++i;
        }
    }
    if (!wholeSystemExclusiveMessages(bytes)) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace trimbelo
