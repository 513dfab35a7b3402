// "Compare With": the report the desktop's compare window shows of two documents, the
// text blent-cli diff prints (without the terminal's colours); "" when they are the same.
#include "WasmDocument.h"
#include "document/ConfigurationDiff.h"

#include <emscripten/bind.h>

#include <string>

namespace trimbelo::wasm {

namespace {

std::string compareReport(const WasmDocument& current, const WasmDocument& other) {
    return formatConfigurationDiff(compareConfigurations(current.document(), other.document()),
                                   false);
}

} // namespace

EMSCRIPTEN_BINDINGS(trimbelo_compare) {
    emscripten::function("compareReport", &compareReport);
}

} // namespace trimbelo::wasm
