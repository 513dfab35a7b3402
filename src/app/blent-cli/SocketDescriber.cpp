#include "SocketDescriber.h"

#include "DataFolders.h"
#include "document/ConfigurationDocument.h"
#include "editors/chord/ChordModel.h"
#include "editors/controller/ControllerEditorModel.h"
#include "editors/digitaloutput/DigitalOutputEditorModel.h"
#include "editors/drum/DrumModel.h"
#include "editors/framework/EditorModel.h"
#include "editors/framework/EditorRegistry.h"
#include "editors/multichord/MultipleChordModel.h"
#include "editors/none/NoFunctionModel.h"
#include "editors/scale/ScaleEditorModel.h"
#include "editors/usersequence/UserSequenceEditorModel.h"

namespace trimbelo::cli {

namespace {

std::unique_ptr<EditorModel> makeModel(EditorKind kind, const NameLists& percussion,
                                       const NameLists& controllers, WorkingCopies& working,
                                       Prompter& prompter) {
    switch (kind) {
    case EditorKind::Chord:
        return std::make_unique<ChordModel>();
    case EditorKind::Scale:
        return std::make_unique<ScaleEditorModel>();
    case EditorKind::Controller:
        return std::make_unique<ControllerEditorModel>(controllers.current());
    case EditorKind::Drum:
        return std::make_unique<DrumModel>(percussion.current());
    case EditorKind::DigitalOutput:
        return std::make_unique<DigitalOutputEditorModel>();
    case EditorKind::MultipleChords:
        return std::make_unique<MultipleChordModel>();
    case EditorKind::UserSequence:
        return std::make_unique<UserSequenceEditorModel>(working.workingBlock, prompter);
    case EditorKind::None:
    default:
        return std::make_unique<NoFunctionModel>();
    }
}

} // namespace

SocketDescriber::SocketDescriber(Prompter& prompter)
    : percussion_(loadNameLists(NameListKind::Percussion, nameListSearchPath())),
      controllers_(loadNameLists(NameListKind::Controllers, nameListSearchPath())) {
    const auto& entries = editorEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        models_[i] = makeModel(entries[i].kind, percussion_, controllers_, working_, prompter);
    }
}

SocketDescriber::~SocketDescriber() = default;

EditorModel* SocketDescriber::model(EditorKind kind) {
    const auto index = findEditor(kind);
    return index ? models_[*index].get() : nullptr;
}

std::string SocketDescriber::describe(const ConfigurationDocument& doc, int socket) {
    const SocketSlot& slot = doc.slots[static_cast<std::size_t>(socket)];
    EditorModel* editor = model(classifyRecord(slot));
    if (editor == nullptr) {
        return {};
    }
    working_.workingRecord = slot;
    editor->Load(socket, working_.workingRecord, doc);
    DescriptionText text;
    editor->Describe(text);
    return text.str();
}

void SocketDescriber::describeAll(ConfigurationDocument& doc) {
    for (int s = 0; s < kSocketCount; ++s) {
        doc.socketDescriptions[static_cast<std::size_t>(s)].assign(describe(doc, s));
    }
}

} // namespace trimbelo::cli
