#pragma once

class QBoxLayout;
class QDialog;

namespace trimbelo::gui {

// The OK (default) and Cancel buttons at the foot of a dialog, added to its layout and
// wired to its accept() and reject().
void addOkCancelButtons(QDialog* dialog, QBoxLayout* layout);

} // namespace trimbelo::gui
