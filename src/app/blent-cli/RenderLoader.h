#pragma once

#include "render/RenderEntry.h"

#include <string>

namespace trimbelo::cli {

// Loads the rendering module: beside the program (a build tree), else where it is
// installed relative to the program. Null, with the reason in why, when it cannot.
RenderFunction loadRenderer(std::string& why);

} // namespace trimbelo::cli
