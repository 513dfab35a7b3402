#pragma once

#include "common/Hex.h"

namespace trimbelo::cli {

using trimbelo::hexCompact;
using trimbelo::hexSpaced;

} // namespace trimbelo::cli
