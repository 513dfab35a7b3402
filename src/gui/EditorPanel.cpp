#include "EditorPanel.h"

#include "AuditionDialog.h"
#include "ChordEditorPage.h"
#include "EditorPage.h"
#include "KindPlaceholderPage.h"
#include "NoFunctionPage.h"
#include "editors/chord/ChordModel.h"
#include "editors/controller/ControllerEditorModel.h"
#include "editors/digitaloutput/DigitalOutputEditorModel.h"
#include "editors/drum/DrumModel.h"
#include "editors/framework/EditorRegistry.h"
#include "editors/multichord/MultipleChordModel.h"
#include "editors/scale/ScaleEditorModel.h"
#include "editors/usersequence/UserSequenceEditorModel.h"

namespace trimbelo::gui {

namespace {

// The model of each kind but None, whose page makes its own.
std::unique_ptr<EditorModel> modelOf(EditorKind kind, const EditorContext& c) {
    switch (kind) {
    case EditorKind::Chord:
        return std::make_unique<ChordModel>();
    case EditorKind::Scale:
        return std::make_unique<ScaleEditorModel>();
    case EditorKind::Controller:
        return std::make_unique<ControllerEditorModel>(c.controllers);
    case EditorKind::Drum:
        return std::make_unique<DrumModel>(c.percussion);
    case EditorKind::DigitalOutput:
        return std::make_unique<DigitalOutputEditorModel>();
    case EditorKind::MultipleChords:
        return std::make_unique<MultipleChordModel>();
    case EditorKind::UserSequence:
        return std::make_unique<UserSequenceEditorModel>(c.working.workingBlock, c.prompter);
    case EditorKind::None:
        break;
    }
    return nullptr;
}

} // namespace

EditorPanel::EditorPanel(const EditorContext& context, QWidget* parent)
    : QStackedWidget(parent), working_(context.working) {
    setObjectName("editorPanel");
    blank_ = new QWidget(this);
    blank_->setObjectName("noEditor");
    addWidget(blank_);
    for (const EditorEntry& entry : editorEntries()) {
        EditorPage* p = nullptr;
        if (entry.kind == EditorKind::None) {
            p = new NoFunctionPage(context.prompter, this);
        } else if (entry.kind == EditorKind::Chord) {
            AuditionContext audition;
            audition.document = context.document;
            audition.sink = context.auditionSink;
            audition.prompter = &context.prompter;
            audition.runDialog = context.runDialog;
            p = new ChordEditorPage(context.prompter, audition, context.working.workingRecord,
                                    this);
        } else {
            p = new KindPlaceholderPage(entry.kind, modelOf(entry.kind, context), this);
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
    setCurrentWidget(p);
    return outcome;
}

void EditorPanel::loadAndDescribe(EditorKind kind, int socket, ConfigurationDocument& doc) {
    EditorPage* p = page(kind);
    if (p == nullptr || socket < 0 || socket >= kSocketCount) {
        return;
    }
    p->load(socket, working_.workingRecord, doc);
    p->describe(doc.socketDescriptions[static_cast<std::size_t>(socket)]);
}

} // namespace trimbelo::gui
