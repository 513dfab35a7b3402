/*
 * Expands message templates into MIDI bytes in a single pass. Ordinary bytes are copied, and a
 * two-byte value reference shrinks to one byte or to none, so the output never outgrows the
 * templates and one reserve is enough.
 */
#include "audition/MessageTemplates.h"

#include "functions/RangeBody.h"

namespace trimbelo {

std::vector<std::uint8_t> buildTemplateGroup(std::span<const std::uint8_t> templates,
                                             std::uint8_t previous,
                                             std::optional<std::uint8_t> current,
                                             const ProportionalLevels* levels) {
    std::vector<std::uint8_t> out;
    out.reserve(templates.size());
    for (std::size_t i = 0; i < templates.size(); ++i) {
        if (templates[i] != range::kValueReference) {
            out.push_back(templates[i]);
            continue;
        }
        // Steps onto the selector, so that the loop does not copy it as an ordinary byte
        // afterwards.
        if (++i >= templates.size()) {
            break;
        }
        const std::uint8_t selector = templates[i];
        if (selector == range::kSelectPrevious) {
            out.push_back(previous);
        } else if (selector == range::kSelectCurrent) {
            if (current) {
                out.push_back(*current);
            }
        } else if (selector >= range::kSelectSocketLevel && selector <= 0x1F) {
            // Selector 0x12 gives index 2, the third socket. Selector 0x19 gives index 9, beyond
            // the eight levels, and falls back to 100.
            const std::size_t socket = selector - range::kSelectSocketLevel;
            out.push_back(levels != nullptr && socket < levels->size() ? (*levels)[socket]
                                                                       : kAuditionSocketLevel);
        }
    }
    return out;
}

} // namespace trimbelo
