#pragma once

#include "audition/AuditionTimer.h"
#include "audition/MessageTemplates.h"
#include "audition/MidiSink.h"
#include "document/ConfigurationDocument.h"
#include "functions/SocketFunctionRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace trimbelo {

struct TriggerBlock;

// Passed to playLevel in place of a level when the time-out timer fires; no level equals
// it.
inline constexpr int kTimeoutCode = 1000;
inline constexpr int kMaxMultipleChordBlocks = 4;

// The level for the audition slider's position 0-100 (50 gives 64).
int auditionLevel(int sliderPosition);

// The document's user sequence block that a user sequence record names, or none.
const UserSequenceBlock* userSequenceBlockOf(const ConfigurationDocument& doc,
                                             std::span<const std::uint8_t> record);

// Plays one record on an audition output as the box would, from levels 0-127 that stand
// in for the sensor. Holds private copies of the record and of the user sequence block,
// so the editor may go on changing its own. One player per audition: a new one starts
// from the start state.
class AuditionPlayer {
public:
    // block: the user sequence block the record plays (the user sequence editor passes its
    // working block); none for the other kinds.
    AuditionPlayer(std::span<const std::uint8_t> record, const UserSequenceBlock* block,
                   MidiSink& sink, AuditionTimer& timer);

    // Back to the start state (nothing sounding, no step).
    void reset();

    // Dispatches by the record's kind; controller, digital output and empty records and
    // unknown codes play nothing.
    void playLevel(int level);

    void playChord(int level);
    void playDrum(int level);
    void playMultipleChords(int level);
    void playScale(int level);
    void playUserSequence(int level);
    // A controller record as the box plays it: the step in the window picks the value
    // firstStep + step, sent through the on templates. The audition never calls it.
    void playController(int level);

    // Whether the record's player holds something started (a chord, a drum hit inside its
    // window, a step); a chord after its time-out still counts.
    bool sounding() const;

    // The proportional sockets' levels for the templates' socket references; none (the
    // audition) gives kAuditionSocketLevel for each. The levels must outlive the player.
    void setProportionalLevels(const ProportionalLevels* levels) { levels_ = levels; }

private:
    struct StepState {
        bool sounding = false;
        int previousStep = -1;
        std::uint8_t currentNote = 0;
        std::uint8_t previousNote = 0;
    };

    void playTriggerBlock(const TriggerBlock& block, bool& sounding, int level);
    enum class StepSource { Scale, Sequence, Value };

    void playSteps(StepState& state, int level, bool readReverse, StepSource source);
    void releaseStep(StepState& state, bool timedOut);
    std::optional<std::uint8_t> scaleNote(int step) const;
    std::optional<std::uint8_t> sequenceNote(int step) const;
    std::optional<std::uint8_t> stepValue(int step) const;
    void send(std::span<const std::uint8_t> bytes);
    void startTimer();
    void stopTimer();

    SocketSlot record_{};
    // From the block's code byte on, as the box would hold it.
    std::array<std::uint8_t, kSlotSize> block_{};
    bool hasBlock_ = false;
    MidiSink& sink_;
    AuditionTimer& timer_;

    bool chordSounding_ = false;
    bool drumSounding_ = false;
    std::array<bool, kMaxMultipleChordBlocks> multipleSounding_{};
    StepState scale_;
    StepState sequence_;
    StepState controller_;
    const ProportionalLevels* levels_ = nullptr;
};

} // namespace trimbelo
