#include "functions/RecordRules.h"

#include "common/Texts.h"
#include "document/ConfigurationDocument.h"
#include "functions/RangeBody.h"
#include "functions/SocketFunctionRecord.h"

namespace trimbelo {

namespace {

constexpr std::uint8_t kFamilyMask = 0xF0;
constexpr std::uint8_t kVariantBit = 0x08;
constexpr std::uint8_t kHighestLevel = 127;
constexpr std::size_t kTriggerBlockFixed = 6;
constexpr std::size_t kDigitalOutputSize = 6; // bytes 0-5

std::optional<std::string_view> noteListProblem(std::span<const std::uint8_t> record) {
    std::size_t at = kFirstTriggerBlockOffset;
    if (at >= record.size()) {
        return texts::kRecordNoTriggerBlock;
    }
    while (at < record.size()) {
        if (record.size() - at < kTriggerBlockFixed) {
            return texts::kRecordBlocksDoNotFill;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            if (record[at + i] > kHighestLevel) {
                return texts::kRecordLevelTooHigh;
            }
        }
        const std::size_t onLength = record[at + 4];
        const std::size_t offAt = at + 5 + onLength;
        if (offAt >= record.size()) {
            return texts::kRecordBlocksDoNotFill;
        }
        // Steps over the off messages to the next block. A block at 3 with three on and three off
        // bytes has its off length at 11 and the next block at 15. Every pass moves on by at least
        // six bytes, so the loop ends.
        at = offAt + 1 + record[offAt];
        if (at > record.size()) {
            return texts::kRecordBlocksDoNotFill;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string_view> storedRecordProblem(int socket,
                                                    std::span<const std::uint8_t> record) {
    if (record.size() < 2 || record.size() > kSlotSize) {
        return texts::kRecordSize;
    }
    if (record[kLengthOffset] + std::size_t{2} != record.size()) {
        return texts::kRecordLengthMismatch;
    }
    const std::uint8_t code = record[kCodeOffset];
    if (code == kCodeEmpty) {
        return texts::kRecordEmptyCode;
    }
    if (!slotMayHold(code)) {
        return texts::kRecordCodeNotForSlot;
    }
    const int named = slotNamedByCode(code);
    if (named >= 0 && named != socket) {
        return texts::kRecordOtherSocket;
    }
    return std::nullopt;
}

std::optional<std::string_view> recordProblem(int socket, std::span<const std::uint8_t> record) {
    if (const auto problem = storedRecordProblem(socket, record)) {
        return problem;
    }
    const std::uint8_t code = record[kCodeOffset];
    switch (code & kFamilyMask) {
    case kCodeNoteListProportional:
    case kCodeNoteListSwitched:
    case kCodeRange:
    case kCodeDigitalOutput:
        break;
    default:
        return std::nullopt;
    }
    if ((code & kVariantBit) != 0) {
        return texts::kRecordVariantCode;
    }
    switch (code & kFamilyMask) {
    case kCodeNoteListProportional:
    case kCodeNoteListSwitched:
        return noteListProblem(record);
    case kCodeRange:
        return record.size() > range::kOnTemplates ? std::nullopt
                                                   : std::optional(texts::kRecordRangeTooShort);
    default:
        return record.size() >= kDigitalOutputSize
                   ? std::nullopt
                   : std::optional(texts::kRecordDigitalOutputTooShort);
    }
}

} // namespace trimbelo
