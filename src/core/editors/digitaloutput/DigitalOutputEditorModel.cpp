/*
 * Edits a digital output by changing its working record in place and reading the shown values back
 * from it. The channel lamp is refreshed from the record after each channel change, and a note is
 * set in two steps, key down and key up.
 */
#include "editors/digitaloutput/DigitalOutputEditorModel.h"

#include "editors/digitaloutput/DigitalOutputRecord.h"

#include <algorithm>

namespace trimbelo {

LoadOutcome DigitalOutputEditorModel::Load(int socket, SocketSlot& workingRecord,
                                           const ConfigurationDocument& /*document*/) {
    attach(socket, workingRecord);
    // A key still held from an earlier record must not set the note of this one.
    pressedKey_.reset();
    if (isDigitalOutputRecord(workingRecord)) {
        clearChanged();
    } else {
        // The new record must be written before showChannel reads its channel.
        writeNewDigitalOutput(socket, workingRecord);
        markChanged();
    }
    showChannel();
    return LoadOutcome::Loaded;
}

Result DigitalOutputEditorModel::buildRecord(Prompter& /*prompter*/) {
    return Result::Success;
}

std::string DigitalOutputEditorModel::describeText() const {
    return describeDigitalOutput(record());
}

bool DigitalOutputEditorModel::filter() const {
    return digitalOutputFilter(record());
}

int DigitalOutputEditorModel::triggerNote() const {
    return digitalOutputNote(record());
}

void DigitalOutputEditorModel::showChannel() {
    channels_.pressAlone(digitalOutputChannel(record()));
}

void DigitalOutputEditorModel::pressChannel(int buttonNumber) {
    setDigitalOutputChannel(record(), ChannelButtons::channelOfButton(buttonNumber));
    showChannel();
    markChanged();
}

void DigitalOutputEditorModel::setFilter(bool on) {
    setDigitalOutputFilter(record(), on);
    markChanged();
}

void DigitalOutputEditorModel::pressKey(int note) {
    // Only remembers the key; the record and the changed flag wait for the release.
    pressedKey_ = std::clamp(note, 0, 127);
}

void DigitalOutputEditorModel::releaseKey() {
    // A release without a press on a key changes nothing.
    if (!pressedKey_) {
        return;
    }
    setDigitalOutputNote(record(), *pressedKey_);
    pressedKey_.reset();
    markChanged();
}

} // namespace trimbelo
