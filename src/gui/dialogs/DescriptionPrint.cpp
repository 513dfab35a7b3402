#include "dialogs/DescriptionPrint.h"

#include "SharedModule.h"
#include "print/PrintModuleEntry.h"

namespace trimbelo::gui {

Result printThroughModule(const ConfigurationDocument& doc, QWidget* parent,
                          const std::function<int(QDialog&)>& runDialog, std::string& why,
                          const std::filesystem::path& module) {
    // Found once; a module stays loaded for the run (SharedModule).
    static PrintEntry entry = nullptr;
    if (entry == nullptr) {
        const SharedModule loaded = module.empty() ? SharedModule::find(kPrintModuleName, why)
                                                   : SharedModule::load(module, why);
        if (!loaded) {
            return Result::Failed;
        }
        entry = loaded.function<PrintEntry>(kPrintEntryName);
        if (entry == nullptr) {
            why = loaded.path().string() + " is no printing module";
            return Result::Failed;
        }
    }
    return entry(doc, parent, runDialog);
}

} // namespace trimbelo::gui
