#include "RenderLoader.h"

#include "SharedModule.h"

namespace trimbelo::cli {

RenderFunction loadRenderer(std::string& why) {
    const SharedModule module = SharedModule::find(kRenderModuleName, why);
    if (!module) {
        return nullptr;
    }
    if (const auto entry = module.function<RenderEntry>(kRenderEntryName)) {
        return entry();
    }
    why = module.path().string() + " is no rendering module";
    return nullptr;
}

} // namespace trimbelo::cli
