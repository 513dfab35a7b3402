#pragma once

#include "document/ConfigurationDocument.h"
#include "document/NameLists.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace trimbelo {

class Prompter;

inline constexpr int kProgramMapDrumChannel = 9;
// Pan is shown from -64 (left) to 63 (right) around the stored 64.
inline constexpr int kProgramMapPanCentre = 64;
inline constexpr int kProgramMapMaxValue = 127;
// Three characters a byte: the most the additional data box holds.
inline constexpr std::size_t kAdditionalDataMaxChars = 999;

// One channel's row as the dialog shows it: no program when the list cannot show the
// stored one, pan around its centre.
struct ProgramMapFormRow {
    std::optional<int> program;
    int volume = 0;
    int pan = 0;
    int reverb = 0;
    int chorus = 0;
    bool included = false;
};

struct ProgramMapForm {
    std::array<ProgramMapFormRow, kChannelCount> rows;
    // The additional data box: the System Exclusive bytes in the written form.
    std::string additionalData;
};

// A channel's program list: "Drums" alone on channel 10, else the instruments numbered
// from 1, as the General MIDI list counts them ("6 Electric Piano 2").
std::vector<std::string> programChoices(int channel, const NameList& instruments);

// "Program Mapping": the program map's table and additional data. "OK" takes every row
// (numbers held in their ranges, a row without a selected program keeps its program),
// reads the additional data box (an emptied box removes the data), refuses additional
// data not in the written form and content that would not fit the program map block,
// rebuilds the block, and sets modified when anything was edited.
class ProgramMapModel {
public:
    ProgramMapModel(const ConfigurationDocument& doc, const NameList& instruments);

    const ProgramMapForm& form() const { return form_; }
    // Whether the user edited anything since the dialog opened (even back to the same).
    bool changed() const { return changed_; }
    int choiceCount(int channel) const;

    // The user's edits; each counts as an edit. False (nothing done) for a channel or
    // program out of range; numbers are held in their ranges.
    bool selectProgram(int channel, int index);
    bool setVolume(int channel, int value);
    bool setPan(int channel, int value);
    bool setReverb(int channel, int value);
    bool setChorus(int channel, int value);
    bool setIncluded(int channel, bool included);
    // The box keeps its first kAdditionalDataMaxChars characters.
    void setAdditionalData(std::string text);

    // For a window whose controls keep the values: an edit was made there, and the
    // controls' values as they stand at "OK".
    void noteEdited() { changed_ = true; }
    void takeForm(ProgramMapForm form) { form_ = std::move(form); }

    // "OK": false when refused (the prompter has been told), the document untouched.
    bool accept(ConfigurationDocument& doc, Prompter& prompter) const;

private:
    // The channel's row for an edit, which counts; none for a channel out of range.
    ProgramMapFormRow* rowAt(int channel);
    bool setNumber(int channel, int ProgramMapFormRow::*field, int value);

    ProgramMapForm opened_;
    ProgramMapForm form_;
    int instrumentCount_;
    bool changed_ = false;
};

} // namespace trimbelo
