#pragma once

#include "document/ConfigurationDocument.h"
#include "document/NameLists.h"
#include "editors/framework/EditorRegistry.h"
#include "editors/framework/FrameworkCallback.h"

#include <array>
#include <functional>
#include <memory>

namespace trimbelo {

class EditorModel;
class Prompter;

// What the editor models are made with: the name lists in use, the framework's working
// copies and the prompter for their messages. All outlive the models.
struct EditorModelInputs {
    const NameList& percussion;
    const NameList& controllers;
    WorkingCopies& working;
    Prompter& prompter;
};

// The model of one editor kind.
std::unique_ptr<EditorModel> makeEditorModel(EditorKind kind, const EditorModelInputs& inputs);

// The description the editor gives after Load of the socket's stored record (copied into
// the working record first). The document is not changed.
DescriptionText describeSocket(const ConfigurationDocument& doc, int socket, EditorModel& editor,
                               WorkingCopies& working);

// After a card read: every socket's description as the editor of its record's kind
// writes it. A socket whose kind editorOf has no editor for keeps its description.
using EditorLookup = std::function<EditorModel*(EditorKind)>;
void describeSockets(ConfigurationDocument& doc, WorkingCopies& working,
                     const EditorLookup& editorOf);

// One editor model of each kind, in the registry's order.
class EditorSet {
public:
    explicit EditorSet(const EditorModelInputs& inputs);
    ~EditorSet();
    EditorSet(const EditorSet&) = delete;
    EditorSet& operator=(const EditorSet&) = delete;

    EditorModel* model(EditorKind kind) const;

    // describeSocket with the editor of the socket's record's kind.
    DescriptionText describe(const ConfigurationDocument& doc, int socket);
    // describeSockets with these editors.
    void describeAll(ConfigurationDocument& doc);

private:
    WorkingCopies& working_;
    std::array<std::unique_ptr<EditorModel>, kEditorCount> models_;
};

} // namespace trimbelo
