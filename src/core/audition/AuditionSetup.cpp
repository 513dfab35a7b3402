/*
 * Sends the program map's set-up data to the audition output and turns the outcome into a result
 * and, if wanted, a message to the user. The data is a view into the document's own block, not a
 * copy.
 */
#include "audition/AuditionSetup.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "document/ConfigurationDocument.h"
#include "document/ProgramMap.h"

#include <algorithm>
#include <string>

namespace trimbelo {

namespace {
constexpr std::size_t kProgramMapDataOffset = 3;
}

std::span<const std::uint8_t> auditionSetupData(const ConfigurationDocument& doc) {
    const std::span<const std::uint8_t> block(doc.programMapBlock);
    // The stored count may exceed what the block can hold; without the limit, subspan would reach
    // past its end.
    const std::size_t count = std::min(doc.programMapCount(), block.size() - kProgramMapDataOffset);
    return block.subspan(kProgramMapDataOffset, count);
}

Result sendAuditionSetup(ConfigurationDocument& doc, MidiSink& sink, Prompter* report) {
    // Has to run before the span is taken, because both its length and its bytes come from the
    // block this call updates.
    buildProgramMap(doc);
    const auto data = auditionSetupData(doc);
    // Empty data never reaches the sink. It takes the zero-length result, which counts as success
    // below.
    const Result result = data.empty() ? Result::SendZeroLength : sink.send(data);
    if (result == Result::Success || result == Result::SendZeroLength) {
        return Result::Success;
    }
    if (report != nullptr) {
        const std::string_view text = result == Result::SendDeviceNotOpen
                                          ? texts::kNoAuditionDevice
                                          : texts::kAuditionSetupFailed;
        showError(*report, std::string(text), std::string(texts::kAppTitle));
    }
    return result;
}

} // namespace trimbelo
