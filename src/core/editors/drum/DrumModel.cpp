/*
 * Load attaches the working record, replaces it when it is not a drum, and sets the velocity
 * slider from it. Later edits write single bytes of that record and mark the model changed. The
 * sound is read back from the record each time, so list selection, key colour and description
 * agree.
 */
#include "editors/drum/DrumModel.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "editors/chord/ChordNotes.h"
#include "editors/drum/DrumRecord.h"

#include <algorithm>

namespace trimbelo {

LoadOutcome DrumModel::Load(int socket, SocketSlot& workingRecord,
                            const ConfigurationDocument& /*document*/) {
    attach(socket, workingRecord);
    if (!isDrum(workingRecord)) {
        writeNewDrumRecord(socket, workingRecord);
        // The replacement counts as an unapplied edit, which enables Apply and Cancel.
        markChanged();
    } else {
        clearChanged();
    }
    // Comes after a possible replacement, so the slider takes the new record's velocity.
    velocity_.move(workingRecord[drum::kVelocity]);
    return LoadOutcome::Loaded;
}

Result DrumModel::buildRecord(Prompter& /*prompter*/) {
    return Result::Success;
}

std::string DrumModel::describeText() const {
    return formatText(texts::kDrumDescription, names_->name(sound()));
}

std::optional<int> DrumModel::soundListSelection() const {
    if (sound() < names_->count) {
        return sound();
    }
    return std::nullopt;
}

Rgb DrumModel::keyFill(int note) const {
    return note == sound() ? kHighlightRed : plainKeyFill(note);
}

std::array<std::uint8_t, 3> DrumModel::selectSound(int sound) {
    // Clamped before narrowing, so -1 becomes 0 and not 255.
    record()[drum::kSound] = static_cast<std::uint8_t>(std::clamp(sound, 0, kHighestNote));
    markChanged();
    return drumNoteOn(record());
}

void DrumModel::moveVelocity(int velocity) {
    velocity_.move(velocity);
    record()[drum::kVelocity] = static_cast<std::uint8_t>(velocity_.position());
    markChanged();
}

DrumAdvanced DrumModel::openAdvanced() {
    return DrumAdvanced(record(), switchedSocket(), changedFlag());
}

} // namespace trimbelo
