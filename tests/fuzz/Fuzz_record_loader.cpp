// Every function kind's Load on a socket record as a card or a file brings it (any bytes),
// then what the editor does with it: describe it and build its record. The first byte
// picks the socket; the bytes after the record fill every user sequence block, which a
// range record may play. A record built is empty only from the None editor; applied and
// loaded into the editor of its kind it loads unchanged (Apply disabled), and from the
// second build on, loading and building gives the same bytes. (The first rebuild may
// still move a value that came from outside its range, as a multiple chord's trigger
// level above 127.) A record built may read as another kind: one chord of a multiple
// chord record is a chord, a chord of one note on channel 10 a drum record.
#include "FuzzSupport.h"

#include "document/ConfigurationDocument.h"
#include "document/NameLists.h"
#include "editors/framework/EditorModel.h"
#include "editors/framework/EditorRegistry.h"
#include "editors/framework/EditorSet.h"
#include "editors/framework/FrameworkCallback.h"

#include <algorithm>
#include <memory>
#include <span>

namespace {

using namespace trimbelo;

struct Editors {
    NameList percussion = builtInNameList(NameListKind::Percussion);
    NameList controllers = builtInNameList(NameListKind::Controllers);
    WorkingCopies working;
    fuzz::SilentPrompter prompter;
    EditorSet set{EditorModelInputs{percussion, controllers, working, prompter}};
};

void fillSequenceBlocks(ConfigurationDocument& doc, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return;
    }
    for (std::size_t n = 0; n < doc.userSequenceBlocks.size(); ++n) {
        UserSequenceBlock& block = doc.userSequenceBlocks[n];
        block.inUse = 1;
        block.code = static_cast<std::uint8_t>(kCodeUserSequenceBlock + n);
        block.length = bytes[0];
        const auto body = bytes.subspan(1);
        std::copy_n(body.begin(), std::min(body.size(), block.body.size()), block.body.begin());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz::require;
    if (size == 0) {
        return 0;
    }
    static Editors editors;
    const int socket = data[0] % kSocketCount;
    const auto rest = std::span<const std::uint8_t>(data + 1, size - 1);
    const auto doc = fuzz::newDocument();
    SocketSlot& stored = doc->slots[static_cast<std::size_t>(socket)];
    std::copy_n(rest.begin(), std::min(rest.size(), kSlotSize), stored.begin());
    if (rest.size() > kSlotSize) {
        fillSequenceBlocks(*doc, rest.subspan(kSlotSize));
    }

    SocketSlot& working = editors.working.workingRecord;
    for (const EditorEntry& entry : editorEntries()) {
        if (!socketAccepts(socket, entry.kind)) {
            continue;
        }
        EditorModel& model = *editors.set.model(entry.kind);
        working = stored;
        if (model.Load(socket, working, *doc) != LoadOutcome::Loaded) {
            continue;
        }
        DescriptionText text;
        model.Describe(text);
        if (model.buildRecord(editors.prompter) != Result::Success) {
            continue;
        }
        const EditorKind builtKind = classifyRecord(working);
        require((builtKind == EditorKind::None) == (entry.kind == EditorKind::None));
        if (builtKind != entry.kind) {
            continue;
        }

        const auto applied = std::make_unique<ConfigurationDocument>(*doc);
        SocketSlot built{};
        for (int round = 0; round < 2; ++round) {
            frameworkApply(*applied, socket, model, editors.working);
            built = applied->slots[static_cast<std::size_t>(socket)];
            working = built;
            require(model.Load(socket, working, *applied) == LoadOutcome::Loaded);
            require(!model.changed());
            require(model.buildRecord(editors.prompter) == Result::Success);
        }
        require(working == built);
    }
    return 0;
}
