#pragma once

#include "functions/SocketFunctionRecord.h"

#include <QString>

namespace trimbelo::gui::help {

// The help pages of the windows and dialogs that F1 opens.
inline constexpr const char* kMainWindow = "main-window.html";
inline constexpr const char* kDescription = "file-menu.html#description";
inline constexpr const char* kCompare = "examples.html";
inline constexpr const char* kProgramMap = "midi-menu.html";
inline constexpr const char* kPlay = "play-menu.html";
inline constexpr const char* kMonitor = "midi-monitor.html";
inline constexpr const char* kProgramming = "programming-menu.html";
inline constexpr const char* kFormat = "programming-menu.html#format";
inline constexpr const char* kBackup = "card-backup.html";
inline constexpr const char* kFindBox = "find-box.html";
inline constexpr const char* kAbout = "help-menu.html";

// The page of an editor kind; its advanced and audition dialogs share it.
QString editorHelpPage(EditorKind kind);

} // namespace trimbelo::gui::help
