/*
 * Edits a controller record through a decoded copy, fields_. Load fills the copy from the working
 * record, the dialog commands change the copy and mark the editor changed, and buildRecord encodes
 * it back. The lamps mirror the channel list and must be updated with it.
 */
#include "editors/controller/ControllerEditorModel.h"

#include "common/Prompter.h"
#include "common/Texts.h"

#include <algorithm>

namespace trimbelo {

LoadOutcome ControllerEditorModel::Load(int socket, SocketSlot& workingRecord,
                                        const ConfigurationDocument& /*document*/) {
    attach(socket, workingRecord);
    if (auto f = readControllerRecord(workingRecord)) {
        fields_ = std::move(*f);
        clearChanged();
    } else {
        fields_ = ControllerRecordFields{};
        // The defaults exist only in fields_ so far, so the editor counts as changed until they
        // are applied.
        markChanged();
    }
    lightActiveChannels();
    return LoadOutcome::Loaded;
}

Result ControllerEditorModel::buildRecord(Prompter& prompter) {
    // A record without channels would hold no templates, so it is refused before the working
    // record is touched.
    if (fields_.channels.empty()) {
        showError(prompter, std::string(texts::kNoActiveChannel),
                  std::string(texts::kControllerCaption));
        return Result::Failed;
    }
    writeControllerRecord(socket(), fields_, record());
    return Result::Success;
}

std::string ControllerEditorModel::describeText() const {
    return describeController(fields_, *names_);
}

std::optional<int> ControllerEditorModel::controllerListSelection() const {
    // The number may lie beyond a short name list; then no entry is selected, but the number
    // itself is kept.
    if (fields_.controllerNumber < std::min(names_->count, kNameCount)) {
        return fields_.controllerNumber;
    }
    return std::nullopt;
}

void ControllerEditorModel::lightActiveChannels() {
    // Clears the lamps left from a socket loaded earlier.
    channels_.lampsOff();
    for (int c : fields_.channels) {
        channels_.setLamp(c, true);
    }
}

void ControllerEditorModel::moveSliders(int lowest, int highest) {
    // Orders the local copies in place before they are stored: 90 and 40 become 39 and 40.
    orderControllerRange(lowest, highest);
    fields_.lowest = lowest;
    fields_.highest = highest;
    markChanged();
}

void ControllerEditorModel::pressChannel(int buttonNumber) {
    const int channel = ChannelButtons::channelOfButton(buttonNumber);
    auto& list = fields_.channels;
    const auto it = std::find(list.begin(), list.end(), channel);
    if (it != list.end()) {
        // Erasing keeps the order of the other channels, which is the order their templates are
        // written in.
        list.erase(it);
        channels_.setLamp(channel, false);
    } else {
        list.push_back(channel);
        channels_.setLamp(channel, true);
    }
    markChanged();
}

void ControllerEditorModel::chooseMessageKind(ControllerMessageKind kind) {
    fields_.kind = kind;
    markChanged();
}

void ControllerEditorModel::selectController(int position) {
    fields_.controllerNumber = std::clamp(position, 0, kMaxControllerValue);
    markChanged();
}

void ControllerEditorModel::setFalling(bool falling) {
    fields_.falling = falling;
    markChanged();
}

} // namespace trimbelo
