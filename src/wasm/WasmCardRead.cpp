#include "WasmCardRead.h"

#include "WasmDocument.h"
#include "common/Texts.h"

namespace trimbelo::wasm {

using emscripten::val;

val readFromCard(WasmDocument& document, const val& bytes) {
    WasmDocument read;
    val loaded = read.load(bytes);
    if (!loaded["ok"].as<bool>()) {
        return loaded;
    }
    read.describeAll();
    ConfigurationDocument& doc = document.document();
    document.history().change(
        std::string(texts::kChangeCardRead),
        [&] {
            // In place: an editor on this document keeps referring to the same record.
            doc = read.document();
            doc.currentFileName = std::string(texts::kFromMemoryCard);
            doc.modified = 0;
        },
        true);
    return loaded;
}

std::string fileNameOf(const WasmDocument& document) {
    return document.document().currentFileName;
}

void setFileName(WasmDocument& document, const std::string& name) {
    document.document().currentFileName = name;
    if (document.document().modified == 0) {
        document.history().noteSaved();
    }
}

} // namespace trimbelo::wasm
