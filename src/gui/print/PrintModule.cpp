#include "print/DescriptionPrinter.h"
#include "print/PrintModuleEntry.h"

extern "C" __attribute__((visibility("default"))) trimbelo::Result
trimbeloPrintEntry(const trimbelo::ConfigurationDocument& doc, QWidget* parent,
                   const std::function<int(QDialog&)>& runDialog) {
    return trimbelo::gui::printConfigurationDescription(doc, parent, runDialog);
}
