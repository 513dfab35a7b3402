/*
 * Creates a model for each registry entry and uses the models to write socket descriptions. The
 * stored record is classified, the matching model loads a working copy of it, and that model then
 * supplies the text. Describing therefore has side effects: it overwrites the shared working
 * record, including unapplied edits there, and leaves the model attached to the socket it
 * described.
 */
#include "editors/framework/EditorSet.h"

#include "editors/chord/ChordModel.h"
#include "editors/controller/ControllerEditorModel.h"
#include "editors/digitaloutput/DigitalOutputEditorModel.h"
#include "editors/drum/DrumModel.h"
#include "editors/framework/EditorModel.h"
#include "editors/multichord/MultipleChordModel.h"
#include "editors/none/NoFunctionModel.h"
#include "editors/scale/ScaleEditorModel.h"
#include "editors/usersequence/UserSequenceEditorModel.h"

namespace trimbelo {

std::unique_ptr<EditorModel> makeEditorModel(EditorKind kind, const EditorModelInputs& inputs) {
    switch (kind) {
    case EditorKind::Chord:
        return std::make_unique<ChordModel>();
    case EditorKind::Scale:
        return std::make_unique<ScaleEditorModel>();
    case EditorKind::Controller:
        return std::make_unique<ControllerEditorModel>(inputs.controllers);
    case EditorKind::Drum:
        return std::make_unique<DrumModel>(inputs.percussion);
    case EditorKind::DigitalOutput:
        return std::make_unique<DigitalOutputEditorModel>();
    case EditorKind::MultipleChords:
        return std::make_unique<MultipleChordModel>();
    case EditorKind::UserSequence:
        return std::make_unique<UserSequenceEditorModel>(inputs.working.workingBlock,
                                                         inputs.prompter);
    // None leaves the switch and shares the model below with any value outside the enumeration.
    case EditorKind::None:
        break;
    }
    return std::make_unique<NoFunctionModel>();
}

DescriptionText describeSocket(const ConfigurationDocument& doc, int socket, EditorModel& editor,
                               WorkingCopies& working) {
    // Load may rewrite the record it is given, as DrumModel does for a record of another kind, so
    // it gets this copy and not the document's slot. The socket must be a valid slot index.
    working.workingRecord = doc.slots[static_cast<std::size_t>(socket)];
    editor.Load(socket, working.workingRecord, doc);
    DescriptionText text;
    editor.Describe(text);
    return text;
}

void describeSockets(ConfigurationDocument& doc, WorkingCopies& working,
                     const EditorLookup& editorOf) {
    for (int s = 0; s < kSocketCount; ++s) {
        const auto index = static_cast<std::size_t>(s);
        EditorModel* editor = editorOf(classifyRecord(doc.slots[index]));
        if (editor != nullptr) {
            doc.socketDescriptions[index] = describeSocket(doc, s, *editor, working);
        }
    }
}

EditorSet::EditorSet(const EditorModelInputs& inputs) : working_(inputs.working) {
    const auto& entries = editorEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Stored at the registry's index, which lets model() use the result of findEditor
        // directly.
        models_[i] = makeEditorModel(entries[i].kind, inputs);
    }
}

// Defined here because the header only forward-declares EditorModel, and unique_ptr needs the
// complete type to delete the models.
EditorSet::~EditorSet() = default;

EditorModel* EditorSet::model(EditorKind kind) const {
    const auto index = findEditor(kind);
    // Null when the registry does not list the kind, so callers must test the result.
    return index ? models_[*index].get() : nullptr;
}

DescriptionText EditorSet::describe(const ConfigurationDocument& doc, int socket) {
    EditorModel* editor = model(classifyRecord(doc.slots[static_cast<std::size_t>(socket)]));
    // Without an editor this gives a default description, whereas describeSockets leaves the
    // socket's existing text in place.
    return editor != nullptr ? describeSocket(doc, socket, *editor, working_) : DescriptionText{};
}

void EditorSet::describeAll(ConfigurationDocument& doc) {
    describeSockets(doc, working_, [this](EditorKind kind) { return model(kind); });
}

} // namespace trimbelo
