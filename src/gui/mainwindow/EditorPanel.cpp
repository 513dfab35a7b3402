#include "mainwindow/EditorPanel.h"

#include "dialogs/AuditionDialog.h"
#include "editors/EditorPage.h"
#include "editors/KindPlaceholderPage.h"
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

namespace trimbelo::gui {

EditorPanel::EditorPanel(const EditorContext& context, QWidget* parent)
    : QStackedWidget(parent), working_(context.working) {
    setObjectName("editorPanel");
    blank_ = new QWidget(this);
    blank_->setObjectName("noEditor");
    addWidget(blank_);
    const EditorModelInputs inputs{context.percussion, context.controllers, context.working,
                                   context.prompter};
    AuditionContext audition;
    audition.document = context.document;
    audition.sink = context.auditionSink;
    audition.prompter = &context.prompter;
    audition.runDialog = context.runDialog;
    for (const EditorEntry& entry : editorEntries()) {
        EditorPage* p = nullptr;
        if (entry.kind == EditorKind::None) {
            p = new NoFunctionPage(context.prompter, this);
        } else if (entry.kind == EditorKind::Chord) {
            p = new ChordEditorPage(context.prompter, audition, context.working.workingRecord,
                                    this);
        } else if (entry.kind == EditorKind::Controller) {
            p = new ControllerEditorPage(makeEditorModel(entry.kind, inputs), context.prompter,
                                         this);
        } else if (entry.kind == EditorKind::DigitalOutput) {
            p = new DigitalOutputEditorPage(makeEditorModel(entry.kind, inputs), context.prompter,
                                            this);
        } else if (entry.kind == EditorKind::Drum) {
            p = new DrumEditorPage(makeEditorModel(entry.kind, inputs), context.percussion,
                                   context.prompter, audition, context.working.workingRecord, this);
        } else if (entry.kind == EditorKind::MultipleChords) {
            p = new MultipleChordEditorPage(makeEditorModel(entry.kind, inputs), context.prompter,
                                            audition, context.working.workingRecord, this);
        } else if (entry.kind == EditorKind::Scale) {
            p = new ScaleEditorPage(makeEditorModel(entry.kind, inputs), context.prompter, audition,
                                    context.working.workingRecord, this);
        } else if (entry.kind == EditorKind::UserSequence) {
            p = new UserSequenceEditorPage(makeEditorModel(entry.kind, inputs), context.prompter,
                                           audition, context.working.workingRecord, this);
        } else {
            p = new KindPlaceholderPage(entry.kind, makeEditorModel(entry.kind, inputs), this);
        }
        connect(p, &EditorPage::applied, this, &EditorPanel::applied);
        connect(p, &EditorPage::cancelled, this, &EditorPanel::cancelled);
        addWidget(p);
        pages_.push_back(p);
    }
    setCurrentWidget(blank_);
}

EditorPage* EditorPanel::page(EditorKind kind) const {
    for (auto* p : pages_) {
        if (p->kind() == kind) {
            return p;
        }
    }
    return nullptr;
}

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
        return LoadOutcome::Loaded;
    }
    const LoadOutcome outcome = p->load(socket, working_.workingRecord, doc);
    // An editor that refused the socket is not shown; the caller puts the stored kind back.
    if (outcome == LoadOutcome::Loaded) {
        setCurrentWidget(p);
    }
    return outcome;
}

void EditorPanel::describeAll(ConfigurationDocument& doc) {
    describeSockets(doc, working_, [this](EditorKind kind) {
        const EditorPage* p = page(kind);
        return p != nullptr ? p->model() : nullptr;
    });
}

} // namespace trimbelo::gui
