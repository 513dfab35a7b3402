#include "mainwindow/EditorPanel.h"

#include "dialogs/AuditionDialog.h"
#include "editors/EditorPage.h"
#include "editors/chord/ChordEditorPage.h"
#include "editors/controller/ControllerEditorPage.h"
#include "editors/digitaloutput/DigitalOutputEditorPage.h"
#include "editors/drum/DrumEditorPage.h"
#include "editors/framework/EditorRegistry.h"
#include "editors/framework/EditorSet.h"
#include "editors/multichord/MultipleChordEditorPage.h"
#include "editors/none/NoFunctionPage.h"
#include "editors/scale/ScaleEditorPage.h"
#include "editors/usersequence/UserSequenceEditorPage.h"
#include "help/HelpTopics.h"
#include "shared/HelpTopic.h"

#include <utility>

namespace trimbelo::gui {

// The page of each kind; a kind left out of the switch is a compile error.
EditorPage* EditorPanel::makePage(EditorKind kind, const EditorModelInputs& inputs,
                                  const AuditionContext& audition) {
    const EditorContext& context = context_;
    SocketSlot& record = context.working.workingRecord;
    Prompter& prompter = context.prompter;
    switch (kind) {
    case EditorKind::None:
        return new NoFunctionPage(prompter, this);
    case EditorKind::Chord:
        return new ChordEditorPage(prompter, audition, record, this);
    case EditorKind::Scale:
        return new ScaleEditorPage(makeEditorModel(kind, inputs), prompter, audition, record, this);
    case EditorKind::Controller:
        return new ControllerEditorPage(makeEditorModel(kind, inputs), prompter, this);
    case EditorKind::Drum:
        return new DrumEditorPage(makeEditorModel(kind, inputs), context.percussion, prompter,
                                  audition, record, this);
    case EditorKind::DigitalOutput:
        return new DigitalOutputEditorPage(makeEditorModel(kind, inputs), prompter, this);
    case EditorKind::MultipleChords:
        return new MultipleChordEditorPage(makeEditorModel(kind, inputs), prompter, audition,
                                           record, this);
    case EditorKind::UserSequence:
        return new UserSequenceEditorPage(makeEditorModel(kind, inputs), prompter, audition, record,
                                          this);
    }
    return nullptr;
}

EditorPanel::EditorPanel(const EditorContext& context, QWidget* parent)
    : QStackedWidget(parent), context_(context), working_(context.working) {
    setObjectName("editorPanel");
    blank_ = new QWidget(this);
    blank_->setObjectName("noEditor");
    addWidget(blank_);
    setCurrentWidget(blank_);
}

EditorPage* EditorPanel::page(EditorKind kind) {
    for (auto* p : pages_) {
        if (p->kind() == kind) {
            return p;
        }
    }
    if (!findEditor(kind)) {
        return nullptr;
    }
    if (kind != EditorKind::None && beforeEditors_) {
        std::exchange(beforeEditors_, {})();
    }
    const EditorModelInputs inputs{context_.percussion, context_.controllers, context_.working,
                                   context_.prompter};
    AuditionContext audition;
    audition.document = context_.document;
    audition.sink = context_.auditionSink;
    audition.prompter = &context_.prompter;
    audition.runDialog = context_.runDialog;
    EditorPage* p = makePage(kind, inputs, audition);
    if (p == nullptr) {
        return nullptr;
    }
    // F1 on the page, and in the dialogs it opens, is its kind's help.
    setHelpTopic(p, help::editorHelpPage(kind));
    connect(p, &EditorPage::applied, this, &EditorPanel::applied);
    connect(p, &EditorPage::cancelled, this, &EditorPanel::cancelled);
    addWidget(p);
    pages_.push_back(p);
    return p;
}

void EditorPanel::makeAllPages() {
    for (const EditorEntry& entry : editorEntries()) {
        page(entry.kind);
    }
    // The panel now asks for the room of the widest page.
    updateGeometry();
}

// Goes through all the pages, shown or not, and ends on the blank widget, so nothing of the
// previous socket stays in view.
void EditorPanel::hideAllEditors() {
    for (auto* p : pages_) {
        p->hideEditor();
    }
    setCurrentWidget(blank_);
}

LoadOutcome EditorPanel::showEditor(EditorKind kind, int socket, const ConfigurationDocument& doc) {
    hideAllEditors();
    EditorPage* p = page(kind);
    if (p == nullptr) {
        // A kind without a page counts as loaded: the panel stays blank and the caller has no
        // choice to put back.
        return LoadOutcome::Loaded;
    }
    // Loaded while the blank widget is still in front, so a refused socket leaves the panel blank
    // and not on a half-filled page.
    const LoadOutcome outcome = p->load(socket, working_.workingRecord, doc);
    // An editor that refused the socket is not shown; the caller puts the stored kind back.
    if (outcome == LoadOutcome::Loaded) {
        setCurrentWidget(p);
    }
    return outcome;
}

void EditorPanel::describeAll(ConfigurationDocument& doc) {
    // The lookup may give null, either because the kind has no page or because its page has no
    // model, so describeSockets has to accept that.
    describeSockets(doc, working_, [this](EditorKind kind) {
        const EditorPage* p = page(kind);
        return p != nullptr ? p->model() : nullptr;
    });
}

} // namespace trimbelo::gui
