#pragma once

#include <cstdint>

namespace trimbelo {

// 32-bit result of an operation: 0 success, 0x8000xxxx ended with something to note,
// 0xC000xxxx failure (already reported to the user where it was detected).
enum class Result : std::uint32_t {
    Success = 0,
    NothingDone = 0x80000001, // empty path to the reader; operation an editor lacks
    UnsupportedProgramMapData = 0x80000051,
    SaveCancelled = 0x80000052,
    CardUnsupportedBlocks = 0x8000008F,
    CardConfigurationCorrupt = 0x80000090,
    Failed = 0xC0000002, // reported, declined, or not further distinguished
    NoMidiDevice = 0xC0000050,
    NotConfigurationFile = 0xC0000054,
    LaterFileVersion = 0xC0000055,
    FileLength = 0xC0000056, // too short, too long, or a read failed
    ResponseEventFailed = 0xC0000080,
    SendDeviceNotOpen = 0xC0000082,
    SendNoData = 0xC0000083,
    SendZeroLength = 0xC0000084,
    SendHeaderRefused = 0xC0000085,
    SendMessageRefused = 0xC0000086,
    ReplyWrongIdentification = 0xC0000088,
    ReplyWrongCommand = 0xC0000089,
    ReplyDeviceError = 0xC000008A,
    ReplyWrongLength = 0xC000008B,
    ImageTooLarge = 0xC000008C,
    NoConfigurationOnCard = 0xC000008D,
    ConfigurationPastCardEnd = 0xC000008E,
    RepliesUnmatched = 0xC0000091, // a card transfer's replies could not be told to be its own
    ReadsDiffer = 0xC0000092,      // two readings of a card block did not agree, nor a third
    EditorDialogFailed = 0xC0000100,
    NoEditorOfKind = 0xC0000101,
};

constexpr std::uint32_t code(Result r) {
    return static_cast<std::uint32_t>(r);
}
constexpr bool isFailure(Result r) {
    return (code(r) & 0xC0000000u) == 0xC0000000u;
}
constexpr bool isNote(Result r) {
    return (code(r) & 0xC0000000u) == 0x80000000u;
}
constexpr bool isSuccess(Result r) {
    return r == Result::Success;
}

} // namespace trimbelo
