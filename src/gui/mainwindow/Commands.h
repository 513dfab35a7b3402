#pragma once

// The main window's command numbers: the menu items, the socket buttons and the device
// entries of the Setup menu.
namespace trimbelo::gui::command {

inline constexpr int kFirstSocket = 301; // 301-316: switched 1-8, proportional 1-8
inline constexpr int kNew = 400;
inline constexpr int kOpen = 401;
inline constexpr int kSave = 402;
inline constexpr int kSaveAs = 403;
inline constexpr int kEditDescription = 404;
inline constexpr int kFirstRecentFile = 405; // 405-408
inline constexpr int kExit = 409;
inline constexpr int kProgramMap = 430;
inline constexpr int kFormatCard = 431;
inline constexpr int kEraseCard = 432;
inline constexpr int kWriteProtect = 433;
inline constexpr int kCopyProtect = 434;
inline constexpr int kWriteCard = 435;
inline constexpr int kReadCard = 436;
inline constexpr int kHelpContents = 440;
inline constexpr int kAbout = 441;
inline constexpr int kHelpSearch = 442;
// Ranges kept for the commands being added: card safety 450-459, shared configurations
// 460-469 (examples 470-489), playing 490-499, monitor and devices 500-509, everyday use
// (edit menu, window) 510-529.
inline constexpr int kUndo = 510;
inline constexpr int kRedo = 511;
inline constexpr int kFirstOutputDevice = 1074;
inline constexpr int kFirstInputDevice = 1094;
inline constexpr int kFirstAuditionDevice = 1114;
inline constexpr int kNoAuditionDevice = 1224;
inline constexpr int kBuiltInSynthesiser = 1225; // the Audition Output menu's last entry
inline constexpr int kChooseSoundFont = 1226;
inline constexpr int kPrintDescription = 3084;

} // namespace trimbelo::gui::command
