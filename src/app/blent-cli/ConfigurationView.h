#pragma once

#include "document/StoredBytes.h"

namespace trimbelo::cli {

// What show prints of the blocks: the views the file stores.
using trimbelo::sequenceNotes;
using trimbelo::storedProgramMapBlock;
using trimbelo::storedRecord;

} // namespace trimbelo::cli
