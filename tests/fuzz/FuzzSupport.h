#pragma once

// What the fuzz targets share: a property that fails stops the run with a crash, which
// libFuzzer (or the corpus replay) reports with the input that caused it; messages are
// answered with their default button, as nobody reads them.

#include "common/Prompter.h"
#include "document/ConfigurationDocument.h"

#include <cstdlib>
#include <memory>

namespace trimbelo::fuzz {

inline void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

class SilentPrompter : public Prompter {
public:
    MessageAnswer show(const Message& m) override { return m.defaultButton; }
};

// A new configuration of its own for each input (large: kept off the stack), so that no
// input sees what an earlier one left.
inline std::unique_ptr<ConfigurationDocument> newDocument() {
    auto doc = std::make_unique<ConfigurationDocument>();
    newConfiguration(*doc);
    return doc;
}

} // namespace trimbelo::fuzz
