/*
 * Holds the table of editor kinds and decides which of them a socket may take. Lookups by code or
 * kind search the table in order and give the row's index, or nothing for an unlisted code.
 */
#include "editors/framework/EditorRegistry.h"

#include "common/Texts.h"

namespace trimbelo {

const std::array<EditorEntry, kEditorCount>& editorEntries() {
    // Static storage keeps the returned reference valid after the call. EditorSet stores its
    // models by the same row index.
    static constexpr std::array<EditorEntry, kEditorCount> kEntries{{
        {texts::kKindNone, EditorKind::None},
        {texts::kKindChord, EditorKind::Chord},
        {texts::kKindScale, EditorKind::Scale},
        {texts::kKindController, EditorKind::Controller},
        {texts::kKindDrum, EditorKind::Drum},
        {texts::kKindDigitalOutput, EditorKind::DigitalOutput},
        {texts::kKindMultipleChords, EditorKind::MultipleChords},
        {texts::kKindUserSequence, EditorKind::UserSequence},
    }};
    return kEntries;
}

std::optional<std::size_t> findEditor(int kindCode) {
    const auto& entries = editorEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Compared as integers, so an arbitrary code can be tested without first casting it to
        // EditorKind.
        if (static_cast<int>(entries[i].kind) == kindCode) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> findEditor(EditorKind kind) {
    return findEditor(static_cast<int>(kind));
}

std::optional<EditorKind> editorKindOfCode(int kindCode) {
    const auto index = findEditor(kindCode);
    if (!index) {
        return std::nullopt;
    }
    return editorEntries()[*index].kind;
}

bool switchedSocketAccepts(EditorKind kind) {
    switch (kind) {
    case EditorKind::None:
    case EditorKind::Chord:
    case EditorKind::Drum:
    case EditorKind::DigitalOutput:
        return true;
    default:
        return false;
    }
}

bool proportionalSocketAccepts(EditorKind kind) {
    // The lookup rejects values that are not registered kinds, which the inequality alone would
    // accept.
    return findEditor(kind).has_value() && kind != EditorKind::DigitalOutput;
}

bool socketAccepts(int socket, EditorKind kind) {
    if (isSwitchedSocket(socket)) {
        return switchedSocketAccepts(kind);
    }
    if (isProportionalSocket(socket)) {
        return proportionalSocketAccepts(kind);
    }
    // A socket number in neither group accepts nothing, not even None.
    return false;
}

} // namespace trimbelo
