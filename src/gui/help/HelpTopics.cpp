#include "help/HelpTopics.h"

namespace trimbelo::gui::help {

QString editorHelpPage(EditorKind kind) {
    // A kind left out of the switch is a compile error.
    switch (kind) {
    case EditorKind::None:
        return QStringLiteral("editor-none.html");
    case EditorKind::Chord:
        return QStringLiteral("editor-chord.html");
    case EditorKind::Scale:
        return QStringLiteral("editor-scale.html");
    case EditorKind::Controller:
        return QStringLiteral("editor-controller.html");
    case EditorKind::Drum:
        return QStringLiteral("editor-drum.html");
    case EditorKind::DigitalOutput:
        return QStringLiteral("editor-digital-output.html");
    case EditorKind::MultipleChords:
        return QStringLiteral("editor-multiple-chords.html");
    case EditorKind::UserSequence:
        return QStringLiteral("editor-user-sequence.html");
    }
    return QString::fromLatin1(kMainWindow);
}

} // namespace trimbelo::gui::help
