#include "EditorPanel.h"

#include "EditorPage.h"
#include "KindPlaceholderPage.h"
#include "NoFunctionPage.h"

namespace trimbelo::gui {

EditorPanel::EditorPanel(QWidget* parent) : QStackedWidget(parent) {
    setObjectName("editorPanel");
    kinds_ = {EditorKind::None,           EditorKind::Chord,       EditorKind::Scale,
              EditorKind::Controller,     EditorKind::Drum,        EditorKind::DigitalOutput,
              EditorKind::MultipleChords, EditorKind::UserSequence};
    blank_ = new QWidget(this);
    blank_->setObjectName("noEditor");
    addWidget(blank_);
    for (const EditorKind kind : kinds_) {
        EditorPage* p = nullptr;
        if (kind == EditorKind::None) {
            p = new NoFunctionPage(this);
        } else {
            p = new KindPlaceholderPage(kind, this);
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

void EditorPanel::showEditor(EditorKind kind, int socket, SocketSlot& workingRecord) {
    hideAllEditors();
    if (EditorPage* p = page(kind)) {
        p->load(socket, workingRecord);
        setCurrentWidget(p);
    }
}

std::string EditorPanel::loadAndDescribe(EditorKind kind, int socket, SocketSlot& workingRecord) {
    EditorPage* p = page(kind);
    if (p == nullptr) {
        return {};
    }
    p->load(socket, workingRecord);
    return p->describe();
}

} // namespace trimbelo::gui
