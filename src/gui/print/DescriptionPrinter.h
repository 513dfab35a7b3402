#pragma once

#include "common/ResultCodes.h"

#include <functional>

class QDialog;
class QPrinter;
class QWidget;

namespace trimbelo {
struct ConfigurationDocument;
}

namespace trimbelo::gui {

// Prints the title, the description and the sixteen socket descriptions on one page of
// an open printer, laid out in character widths and line heights of the normal font.
// Failed when the printer would not start the document.
Result printDescription(const ConfigurationDocument& doc, QPrinter& printer);

// "&Print Configuration Description": the print dialog for one copy (no page range, no
// selection), then the page. Success also when the user cancels the print dialog.
// runDialog runs the print dialog modally (exec, or a test's hand).
Result printConfigurationDescription(const ConfigurationDocument& doc, QWidget* parent,
                                     const std::function<int(QDialog&)>& runDialog);

} // namespace trimbelo::gui
