#pragma once

#include "document/NameLists.h"

namespace trimbelo {

// The lists of a kind as a folder holding only the shipped list files gives them (the
// shipped list, then the built-in one), from copies built into the program.
NameLists shippedNameLists(NameListKind kind);

} // namespace trimbelo
