#pragma once

#include "document/NameLists.h"
#include "editors/common/ChannelButtons.h"
#include "editors/controller/ControllerRecord.h"
#include "editors/framework/EditorModel.h"

#include <optional>

namespace trimbelo {

// The controller editor (kind 5): a control change, channel aftertouch or pitch bend over
// a value range, on the channels in the order they were switched on.
class ControllerEditorModel : public EditorModel {
public:
    // names: the controller name list in use, which fills the controller list; it must
    // outlive the model.
    explicit ControllerEditorModel(const NameList& names) : names_(&names) {}
    void setControllerNames(const NameList& names) { names_ = &names; }
    const NameList& controllerNames() const { return *names_; }

    EditorKind kind() const override { return EditorKind::Controller; }
    LoadOutcome Load(int socket, SocketSlot& workingRecord,
                     const ConfigurationDocument& document) override;
    Result buildRecord(Prompter& prompter) override;
    std::string describeText() const override;

    // What the dialog shows.
    int lowest() const { return fields_.lowest; }
    int highest() const { return fields_.highest; }
    bool falling() const { return fields_.falling; }
    ControllerMessageKind messageKind() const { return fields_.kind; }
    bool controllerListEnabled() const { return fields_.kind == ControllerMessageKind::Controller; }
    int controllerNumber() const { return fields_.controllerNumber; }
    // The controller list's selected entry: the controller number when the list has it.
    std::optional<int> controllerListSelection() const;
    const std::vector<int>& activeChannels() const { return fields_.channels; }
    // Lamps lit for every active channel.
    const ChannelButtons& channels() const { return channels_; }
    const ControllerRecordFields& fields() const { return fields_; }

    // Dialog commands.
    // Either slider moved: both positions are read and ordered (the highest wins).
    void moveSliders(int lowest, int highest);
    // Channel button "1" to "16": switches the channel off (the later ones move up) or
    // appends it.
    void pressChannel(int buttonNumber);
    void chooseMessageKind(ControllerMessageKind kind);
    // The controller list's selection changed to position (0-127).
    void selectController(int position);
    // Any other notification of the controller list.
    void controllerListNotified() { markChanged(); }
    void setFalling(bool falling);

private:
    void lightActiveChannels();

    const NameList* names_;
    ControllerRecordFields fields_;
    ChannelButtons channels_;
};

} // namespace trimbelo
