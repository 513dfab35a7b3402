// The .VRZ reader on arbitrary bytes. What it accepts must save and read back to the
// same bytes.
#include "document/ConfigurationDocument.h"
#include "document/ConfigurationFile.h"

#include <cstdlib>

namespace {
class SilentPrompter : public trimbelo::Prompter {
public:
    trimbelo::MessageAnswer show(const trimbelo::Message& m) override { return m.defaultButton; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trimbelo;
    SilentPrompter prompter;
    static ConfigurationDocument doc; // large; keep it off the stack
    newConfiguration(doc);
    if (readConfigurationBytes(doc, {data, size}, prompter) != Result::Success) {
        return 0;
    }
    const auto saved = serializeConfiguration(doc);
    static ConfigurationDocument back;
    if (readConfigurationBytes(back, saved, prompter) != Result::Success ||
        serializeConfiguration(back) != saved) {
        std::abort();
    }
    return 0;
}
