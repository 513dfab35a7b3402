#pragma once

#include "functions/SocketFunctionRecord.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace trimbelo {

// One entry of the editor registry: the function list's text and the kind code.
struct EditorEntry {
    std::string_view listText;
    EditorKind kind;
};

inline constexpr std::size_t kEditorCount = 8;

// The eight editors in the order of the main window's function list: None, Chord Builder,
// Scale Selection, Controller Configuration, Drum Configuration, Digital Output, Multiple
// Chords, User Defined Sequence.
const std::array<EditorEntry, kEditorCount>& editorEntries();

// findEditor(kind): the entry index 0-7, or nothing when no entry has the kind code
// (Result::NoEditorOfKind).
std::optional<std::size_t> findEditor(int kindCode);
std::optional<std::size_t> findEditor(EditorKind kind);

// The kind with this code, or nothing when the code is no kind.
std::optional<EditorKind> editorKindOfCode(int kindCode);

// Which kinds a socket accepts: switched sockets (0-7) None, Chord, Drum and Digital
// Output; proportional sockets (8-15) every kind but Digital Output.
bool switchedSocketAccepts(EditorKind kind);
bool proportionalSocketAccepts(EditorKind kind);
bool socketAccepts(int socket, EditorKind kind);

} // namespace trimbelo
