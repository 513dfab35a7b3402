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
// Card safety.
inline constexpr int kFindBox = 450;
inline constexpr int kVerifyAfterWriting = 451;
inline constexpr int kBackUpCard = 452;
inline constexpr int kRestoreCard = 453;
inline constexpr int kCarefulReading = 454;
inline constexpr int kMidiMonitor = 500;
// Ranges kept for the commands being added: card safety 450-459, shared configurations
// 460-469 (examples 470-489), playing 490-499, monitor 500-504, devices 505-509, everyday use
// (edit menu, window) 510-529.
// Shared configurations: File, Compare With... and the Open Example items.
inline constexpr int kCompareWith = 460;
inline constexpr int kFirstExample = 470; // 470-489
inline constexpr int kExampleItemCount = 20;
// Playing.
inline constexpr int kPlayConfiguration = 490;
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
