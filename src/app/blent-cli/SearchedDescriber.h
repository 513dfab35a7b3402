#pragma once

#include "SocketDescriber.h"

namespace trimbelo::cli {

// The describer with the name lists found as the program finds them (the current folder
// first, then the user's and the installed data folders).
class SearchedDescriber : public SocketDescriber {
public:
    explicit SearchedDescriber(Prompter& prompter);
};

} // namespace trimbelo::cli
