// The monitor's words on whatever the communications input or a player hands it: any
// bytes give some words, and nothing past the buffer is read.
#include "FuzzSupport.h"

#include "common/Hex.h"
#include "monitor/MessageWords.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using trimbelo::fuzz::require;
    // In a buffer of its own length, so that a read past it is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    require(!trimbelo::messageWords(bytes).empty());
    require(trimbelo::hexSpaced(bytes).size() == (size == 0 ? 0 : size * 3 - 1));
    return 0;
}
