#include "programmap/ProgramMapModel.h"

#include "common/Format.h"
#include "common/Prompter.h"
#include "common/Text8.h"
#include "common/Texts.h"
#include "document/ProgramMap.h"
#include "programmap/AdditionalDataText.h"

#include <algorithm>

namespace trimbelo {

namespace {

int clampValue(int value) {
    return std::clamp(value, 0, kProgramMapMaxValue);
}

int clampPan(int value) {
    return std::clamp(value, -kProgramMapPanCentre, kProgramMapMaxValue - kProgramMapPanCentre);
}

void refuse(Prompter& prompter, std::string_view text) {
    showError(prompter, std::string(text), std::string(texts::kAppTitle));
}

} // namespace

std::vector<std::string> programChoices(int channel, const NameList& instruments) {
    if (channel == kProgramMapDrumChannel) {
        return {std::string(texts::kProgramMapDrums)};
    }
    std::vector<std::string> choices;
    for (int k = 0; k < instruments.count; ++k) {
        choices.push_back(
            formatText(texts::kProgramNumbered, k + 1, text8ToUtf8(instruments.name(k))));
    }
    return choices;
}

ProgramMapModel::ProgramMapModel(const ConfigurationDocument& doc, const NameList& instruments)
    : instrumentCount_(instruments.count) {
    for (int i = 0; i < kChannelCount; ++i) {
        const ProgramMapRow& row = doc.programMap[static_cast<std::size_t>(i)];
        ProgramMapFormRow& r = opened_.rows[static_cast<std::size_t>(i)];
        // A program the list cannot show leaves it without a selection.
        if (row.program < choiceCount(i)) {
            r.program = row.program;
        }
        r.volume = row.volume;
        r.pan = row.pan - kProgramMapPanCentre;
        r.reverb = row.reverb;
        r.chorus = row.chorus;
        r.included = row.used == 1;
    }
    opened_.additionalData = additionalDataText(additionalDataMessages(doc));
    form_ = opened_;
}

int ProgramMapModel::choiceCount(int channel) const {
    return channel == kProgramMapDrumChannel ? 1 : instrumentCount_;
}

ProgramMapFormRow* ProgramMapModel::rowAt(int channel) {
    if (channel < 0 || channel >= kChannelCount) {
        return nullptr;
    }
    changed_ = true;
    return &form_.rows[static_cast<std::size_t>(channel)];
}

bool ProgramMapModel::selectProgram(int channel, int index) {
    if (channel < 0 || channel >= kChannelCount || index < 0 || index >= choiceCount(channel)) {
        return false;
    }
    rowAt(channel)->program = index;
    return true;
}

bool ProgramMapModel::setNumber(int channel, int ProgramMapFormRow::*field, int value) {
    ProgramMapFormRow* r = rowAt(channel);
    if (r != nullptr) {
        r->*field = value;
    }
    return r != nullptr;
}

bool ProgramMapModel::setVolume(int channel, int value) {
    return setNumber(channel, &ProgramMapFormRow::volume, clampValue(value));
}

bool ProgramMapModel::setPan(int channel, int value) {
    return setNumber(channel, &ProgramMapFormRow::pan, clampPan(value));
}

bool ProgramMapModel::setReverb(int channel, int value) {
    return setNumber(channel, &ProgramMapFormRow::reverb, clampValue(value));
}

bool ProgramMapModel::setChorus(int channel, int value) {
    return setNumber(channel, &ProgramMapFormRow::chorus, clampValue(value));
}

bool ProgramMapModel::setIncluded(int channel, bool included) {
    ProgramMapFormRow* r = rowAt(channel);
    if (r != nullptr) {
        r->included = included;
    }
    return r != nullptr;
}

void ProgramMapModel::setAdditionalData(std::string text) {
    if (text.size() > kAdditionalDataMaxChars) {
        text.resize(kAdditionalDataMaxChars);
    }
    form_.additionalData = std::move(text);
    changed_ = true;
}

bool ProgramMapModel::accept(ConfigurationDocument& doc, Prompter& prompter) const {
    std::array<ProgramMapRow, kChannelCount> table = doc.programMap;
    for (int i = 0; i < kChannelCount; ++i) {
        const ProgramMapFormRow& r = form_.rows[static_cast<std::size_t>(i)];
        ProgramMapRow& row = table[static_cast<std::size_t>(i)];
        if (r.program) {
            row.program = static_cast<std::uint8_t>(*r.program);
        }
        row.volume = static_cast<std::uint8_t>(clampValue(r.volume));
        row.pan = static_cast<std::uint8_t>(clampPan(r.pan) + kProgramMapPanCentre);
        row.reverb = static_cast<std::uint8_t>(clampValue(r.reverb));
        row.chorus = static_cast<std::uint8_t>(clampValue(r.chorus));
        row.used = r.included ? 1 : 0;
    }

    std::array<std::uint8_t, kAdditionalDataSize> additional = doc.additionalData;
    // Data the user did not touch stays as it was, down to its bytes after the end mark.
    if (form_.additionalData != opened_.additionalData) {
        const auto bytes = parseAdditionalData(form_.additionalData);
        if (!bytes || bytes->size() > kAdditionalDataMaxEntered) {
            refuse(prompter, texts::kAdditionalDataForm);
            return false;
        }
        additional.fill(0);
        std::copy(bytes->begin(), bytes->end(), additional.begin());
    }

    ConfigurationDocument trial = doc;
    trial.programMap = table;
    trial.additionalData = additional;
    if (programMapDataSize(trial) > kProgramMapBuiltMaxData) {
        refuse(prompter, texts::kProgramMapDialogTooLarge);
        return false;
    }

    doc.programMap = table;
    doc.additionalData = additional;
    buildProgramMap(doc);
    if (changed_) {
        doc.modified = 1;
    }
    return true;
}

} // namespace trimbelo
