// parseProgramMap on arbitrary block bytes (code, length, count and data as stored), then
// buildProgramMap: the built block stays within 254 data bytes and parses back cleanly.
#include "document/ConfigurationDocument.h"
#include "document/ProgramMap.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trimbelo;
    static ConfigurationDocument doc;
    newConfiguration(doc);
    doc.programMapBlock.fill(0);
    std::copy_n(data, std::min(size, doc.programMapBlock.size()), doc.programMapBlock.begin());
    parseProgramMap(doc);

    buildProgramMap(doc);
    const auto built = doc.programMapBlock;
    if (doc.programMapCount() > kProgramMapBuiltMaxData ||
        doc.programMapBlock[1] != doc.programMapCount() + 1) {
        std::abort();
    }
    if (parseProgramMap(doc) != Result::Success) {
        std::abort();
    }
    buildProgramMap(doc);
    if (doc.programMapBlock != built) {
        std::abort();
    }
    return 0;
}
