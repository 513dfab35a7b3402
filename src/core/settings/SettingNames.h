#pragma once

#include <array>
#include <string_view>

// The value names of the stored settings, the same on every platform.
namespace trimbelo::settings {

inline constexpr std::array<std::string_view, 4> kRecentFileValues = {"MRU1", "MRU2", "MRU3",
                                                                      "MRU4"};

inline constexpr std::string_view kInDevice = "InDevice";
inline constexpr std::string_view kOutDevice = "OutDevice";
inline constexpr std::string_view kAuditionDevice = "AuditionDevice";
inline constexpr std::string_view kInDeviceName = "InDeviceName";
inline constexpr std::string_view kOutDeviceName = "OutDeviceName";
inline constexpr std::string_view kAuditionDeviceName = "AuditionDeviceName";
inline constexpr std::string_view kMidiApi = "MidiApi";
inline constexpr std::string_view kSoundFont = "SoundFont";
inline constexpr std::string_view kAudioDriver = "AudioDriver";
inline constexpr std::string_view kWindowWidth = "WindowWidth";
inline constexpr std::string_view kWindowHeight = "WindowHeight";
inline constexpr std::string_view kWindowMaximised = "WindowMaximised";
inline constexpr std::string_view kNoMidiToldOnce = "NoMidiToldOnce";
// 1 (the default) or 0: a card write reads the card back and compares.
inline constexpr std::string_view kVerifyAfterWriting = "VerifyAfterWriting";
inline constexpr std::string_view kCarefulReading = "CarefulReading";

} // namespace trimbelo::settings
