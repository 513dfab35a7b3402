#pragma once

#include "common/ResultCodes.h"

#include <functional>

class QDialog;
class QWidget;

namespace trimbelo {
struct ConfigurationDocument;
}

namespace trimbelo::gui {

// The printing module: Qt PrintSupport (and the print system it opens) is loaded when the
// user first prints, not with the program.
inline constexpr char kPrintModuleName[] = "blent-print";
// Its one entry point: printConfigurationDescription (print/DescriptionPrinter.h).
inline constexpr char kPrintEntryName[] = "trimbeloPrintEntry";
using PrintEntry = Result (*)(const ConfigurationDocument& doc, QWidget* parent,
                              const std::function<int(QDialog&)>& runDialog);

} // namespace trimbelo::gui
