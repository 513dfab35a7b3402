#pragma once

#include "common/Prompter.h"
#include "common/ResultCodes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace trimbelo {

struct ConfigurationDocument;

// Reads a .VRZ file into doc; doc and its currentFileName change only when the whole file
// was read. Every failure is shown through the prompter first (caption kAppTitle, error
// icon; the warnings have the warning icon and the read succeeds). Only a regular file is
// read ("PATH is not a regular file." otherwise, without opening it), at most
// kFileReadLimit bytes. What no file of ours holds is mended with a warning: a user
// sequence block's code is set to its own, a slot record of a code no socket can hold
// (slotMayHold) is removed; the header and end blocks get the bytes the card fixes.
// Empty path: NothingDone, nothing shown.
Result readConfigurationFile(ConfigurationDocument& doc, const std::string& path,
                             Prompter& prompter);

// The same checks on bytes already in memory (fuzzing, the CLI's check of a pipe);
// currentFileName keeps what it held.
Result readConfigurationBytes(ConfigurationDocument& doc, std::span<const std::uint8_t> bytes,
                              Prompter& prompter);

// The bytes of the file the document is saved as (rebuilds the program map block first).
std::vector<std::uint8_t> serializeConfiguration(ConfigurationDocument& doc);

// Save: asks chooser for a name when saveAs, or when currentFileName is "" or
// "From Memory Card" (SaveCancelled if cancelled, nothing changes). Writes to a temporary
// file beside the target and renames it over it, so a failed save never harms the old
// file; a failure shows texts::kUnableToSave with the reason, leaves modified as it was
// and gives Failed. Success clears modified.
Result writeConfigurationFile(ConfigurationDocument& doc, bool saveAs, FileChooser& chooser,
                              Prompter& prompter);

// Writes the document to path (no dialog) and makes it currentFileName, as Save As does;
// the same atomic save and messages. A program map too large for its block is saved cut
// to whole messages after the texts::kProgramMapTooLarge warning.
Result saveConfigurationAs(ConfigurationDocument& doc, const std::string& path, Prompter& prompter);

} // namespace trimbelo
