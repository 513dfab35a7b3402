#pragma once

#include "document/ConfigurationDocument.h"
#include "document/NameLists.h"
#include "editors/framework/EditorModel.h"
#include "editors/framework/FrameworkCallback.h"

#include <QStackedWidget>

#include <functional>
#include <vector>

class QDialog;

namespace trimbelo {
struct EditorModelInputs;
class MidiSink;
class Prompter;
} // namespace trimbelo

namespace trimbelo::gui {

struct AuditionContext;
class EditorPage;

// What the editors are made with: the prompter for their messages, the name lists in
// use, and the framework's working copies.
struct EditorContext {
    Prompter& prompter;
    const NameList& instruments;
    const NameList& percussion;
    const NameList& controllers;
    WorkingCopies& working;
    // For the editors' audition: the document (its program map), the audition output and
    // the hand that runs modal dialogs.
    ConfigurationDocument* document = nullptr;
    MidiSink* auditionSink = nullptr;
    std::function<int(QDialog&)> runDialog;
};

// The editor panel below the socket buttons: one editor per function kind, of which only
// the current socket's is shown. Each is made when first asked for, and the rest once the
// window is painted, so that its first paint waits only for the one it shows.
class EditorPanel : public QStackedWidget {
    Q_OBJECT
public:
    EditorPanel(const EditorContext& context, QWidget* parent);

    // The kind's editor, made now if it was not yet; null for no kind.
    EditorPage* page(EditorKind kind);
    // Runs once, before the first editor of a kind is made (not the page of no kind).
    void beforeEditors(std::function<void()> prepare) { beforeEditors_ = std::move(prepare); }

    // The editors not made yet (after the window's first paint).
    void makeAllPages();
    // Every editor's Hide, in list order.
    void hideAllEditors();
    // Hide all, then Load(socket, working record) and Show on the kind's editor.
    LoadOutcome showEditor(EditorKind kind, int socket, const ConfigurationDocument& doc);
    // After a card read: every socket's description through its kind's editor, without
    // showing it (the shown editor is loaded again by whoever shows it).
    void describeAll(ConfigurationDocument& doc);

Q_SIGNALS:
    void applied(trimbelo::EditorKind kind);
    void cancelled(trimbelo::EditorKind kind);

private:
    EditorPage* makePage(EditorKind kind, const EditorModelInputs& inputs,
                         const AuditionContext& audition);

    EditorContext context_;
    WorkingCopies& working_;
    std::vector<EditorPage*> pages_;
    QWidget* blank_;
    std::function<void()> beforeEditors_;
};

} // namespace trimbelo::gui
