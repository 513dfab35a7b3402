#pragma once

#include "common/Prompter.h"
#include "common/ResultCodes.h"
#include "document/ConfigurationCodec.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace trimbelo {

struct ConfigurationDocument;

// Reads the file at path and decodes it (decodeConfiguration). Only a regular file is read
// (NotRegularFile otherwise, without opening it), at most kFileReadLimit bytes (TooLarge).
DecodedConfiguration loadConfigurationFile(const std::string& path);

// Reads a .VRZ file into doc; doc and its currentFileName change only when the whole file
// was read. What the load gave is shown through the prompter (adoptConfiguration): an
// error before the read fails, each warning before it succeeds. Empty path: NothingDone,
// nothing shown.
Result readConfigurationFile(ConfigurationDocument& doc, const std::string& path,
                             Prompter& prompter);

// The same on bytes already in memory; currentFileName keeps what it held.
Result readConfigurationBytes(ConfigurationDocument& doc, std::span<const std::uint8_t> bytes,
                              Prompter& prompter);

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
