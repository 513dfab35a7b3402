/*
 * Decides what an audition value stands for, whether a newly picked device clashes with those
 * already chosen, and which message reports a refusal or a device that did not open. Nothing here
 * opens a device or changes the choice: callers pass the current one in and get a message back, or
 * nothing. auditionKind is the shared step that separates ports from the built-in synthesiser.
 */
#include "device/DeviceChoice.h"

#include "common/Texts.h"

namespace trimbelo {

namespace {

Message errorMessage(std::string_view text, std::string_view caption, bool onTop) {
    Message m;
    m.text = text;
    m.caption = caption;
    m.icon = MessageIcon::Error;
    m.onTop = onTop;
    return m;
}

bool isPort(std::uint32_t auditionValue) {
    return auditionValue != kNoAuditionDevice && auditionValue != kBuiltInSynthDevice;
}

} // namespace

AuditionKind DeviceChoice::auditionKind(std::uint32_t value) const {
    if (value == kNoAuditionDevice) {
        return AuditionKind::None;
    }
    // When the synthesiser is not offered, its value falls through and counts as a port.
    if (value == kBuiltInSynthDevice && synthOffered_) {
        return AuditionKind::BuiltInSynth;
    }
    return AuditionKind::Port;
}

std::optional<Message> DeviceChoice::refusal(DeviceRole role, std::uint32_t value,
                                             const ChosenDevices& chosen) const {
    switch (role) {
    case DeviceRole::Input:
        return std::nullopt;
    case DeviceRole::Output:
        // Audition ports are numbered by the output list, so equal numbers mean the same port:
        // output 2 is refused while audition is 2.
        if (isPort(chosen.audition) && value == chosen.audition) {
            return errorMessage(texts::kSameAsAuditionDevice, "", false);
        }
        return std::nullopt;
    case DeviceRole::Audition:
        if (auditionKind(value) == AuditionKind::Port && value == chosen.output) {
            return errorMessage(texts::kSameAsOutputDevice, "", false);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

Message DeviceChoice::openFailure(DeviceRole role, std::uint32_t value, bool atStartUp,
                                  std::string_view synthFailure) const {
    const std::string_view caption =
        atStartUp || role == DeviceRole::Input ? texts::kAppTitle : std::string_view();
    switch (role) {
    case DeviceRole::Input:
        return errorMessage(texts::kUnableToOpenInput, caption, true);
    case DeviceRole::Output:
        return errorMessage(texts::kUnableToOpenOutput, caption, true);
    case DeviceRole::Audition:
        break;
    }
    // Only the synthesiser brings its own reason; any other audition value gets the general text.
    const bool synth = auditionKind(value) == AuditionKind::BuiltInSynth;
    return errorMessage(synth ? synthFailure : texts::kUnableToOpenAudition, caption, true);
}

Message DeviceChoice::systemReason(std::string_view why) {
    Message m;
    m.text = why.empty() ? texts::kUnableToOpenAudition : why;
    m.caption = texts::kErrorCaption;
    m.icon = MessageIcon::Information;
    return m;
}

} // namespace trimbelo
