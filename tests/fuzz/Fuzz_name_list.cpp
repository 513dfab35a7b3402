// readNameList on arbitrary text. The first byte picks the kind and whether the text is
// given a valid identification line, so the fuzzer reaches the names quickly.
#include "common/Texts.h"
#include "document/NameLists.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trimbelo;
    if (size == 0) {
        return 0;
    }
    const auto kind = static_cast<NameListKind>(data[0] % 3);
    std::string text;
    if (data[0] & 0x80) {
        const std::string_view ids[] = {texts::kInstrumentListId, texts::kPercussionListId,
                                        texts::kControllerListId};
        text = std::string(ids[data[0] % 3]) + "\n";
    }
    text.append(reinterpret_cast<const char*>(data + 1), size - 1);
    NameList list;
    if (!readNameList(kind, text, list)) {
        return 0;
    }
    if (list.count < 0 || list.count > kNameCount || list.title.size() > kNameListLineMax) {
        std::abort();
    }
    for (int k = 0; k < kNameCount; ++k) {
        if (list.name(k).size() > kNameMax || (k >= list.count && !list.name(k).empty())) {
            std::abort();
        }
    }
    return 0;
}
