#pragma once

#include "common/ResultCodes.h"

#include <filesystem>
#include <functional>
#include <string>

class QDialog;
class QWidget;

namespace trimbelo {
struct ConfigurationDocument;
}

namespace trimbelo::gui {

// "&Print Configuration Description" through the printing module (print/), loaded at the
// first call and kept: the print dialog, then the page. module: the module's file; empty:
// the installed (or built) one. Failed, with the reason in why, when the module cannot be
// loaded; the next call tries again.
Result printThroughModule(const ConfigurationDocument& doc, QWidget* parent,
                          const std::function<int(QDialog&)>& runDialog, std::string& why,
                          const std::filesystem::path& module = {});

} // namespace trimbelo::gui
