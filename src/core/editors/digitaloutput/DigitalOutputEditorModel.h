#pragma once

#include "editors/common/ChannelButtons.h"
#include "editors/framework/EditorModel.h"
#include "editors/keyboard/KeyColours.h"

#include <optional>

namespace trimbelo {

// The digital output editor (kind 16). It keeps no state of its own beyond the channel
// buttons: every change goes straight into the working record (bytes 4 and 5), and a new
// record is written there at Load, so bytes 2 and 3 keep what the slot held.
class DigitalOutputEditorModel : public EditorModel {
public:
    EditorKind kind() const override { return EditorKind::DigitalOutput; }
    LoadOutcome Load(int socket, SocketSlot& workingRecord,
                     const ConfigurationDocument& document) override;
    // Nothing to build or check: the working record holds the record already.
    Result buildRecord(Prompter& prompter) override;
    std::string describeText() const override;

    // What the dialog shows.
    const ChannelButtons& channels() const { return channels_; }
    bool filter() const;
    int triggerNote() const;
    bool keyLit(int note) const { return note == triggerNote(); }
    Rgb keyFill(int note) const { return keyLit(note) ? kHighlightRed : plainKeyFill(note); }

    // Dialog commands.
    void pressChannel(int buttonNumber);
    void setFilter(bool on);
    // The left button went down on a key, and came up anywhere: the key pressed becomes
    // the trigger note.
    void pressKey(int note);
    void releaseKey();

private:
    void showChannel();

    ChannelButtons channels_;
    std::optional<int> pressedKey_;
};

} // namespace trimbelo
