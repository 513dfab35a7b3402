#pragma once

#include "common/Prompter.h"
#include "settings/DeviceSettings.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace trimbelo {

// The three devices chosen: an index in the input list, one in the output list, and the
// audition value (kNoAuditionDevice, kBuiltInSynthDevice, or an output index).
struct ChosenDevices {
    std::uint32_t input = 0;
    std::uint32_t output = 0;
    std::uint32_t audition = kNoAuditionDevice;

    bool operator==(const ChosenDevices&) const = default;
};

enum class DeviceRole { Input, Output, Audition };

// What an audition value names.
enum class AuditionKind { None, Port, BuiltInSynth };

// The rules of the Setup menu's device choice, apart from any MIDI system: which audition
// value names what, which choices conflict, and the messages that say so or that report a
// device that does not open.
class DeviceChoice {
public:
    // synthOffered: the program has the built-in synthesiser.
    explicit DeviceChoice(bool synthOffered) : synthOffered_(synthOffered) {}

    AuditionKind auditionKind(std::uint32_t value) const;

    // The message that refuses giving role the device value while chosen holds; nothing
    // when the choice may go ahead. A port cannot be the communications output and the
    // audition output at once; "(none)" and the built-in synthesiser share no port.
    std::optional<Message> refusal(DeviceRole role, std::uint32_t value,
                                   const ChosenDevices& chosen) const;

    // The message when the device of role does not open: at start-up (and for the input
    // always) under the program's title, otherwise without a caption. For the built-in
    // synthesiser it is synthFailure, the synthesiser's own reason.
    Message openFailure(DeviceRole role, std::uint32_t value, bool atStartUp,
                        std::string_view synthFailure = {}) const;

    // "-debuginfo": the MIDI system's reason an audition device did not open, as an
    // information message (its own text when the system gave none).
    static Message systemReason(std::string_view why);

private:
    bool synthOffered_;
};

} // namespace trimbelo
