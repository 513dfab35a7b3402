#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;

namespace trimbelo::gui {

// "Defaults" on the left and "Close" (the default button, wired to accept()) on the right
// at the foot of an advanced dialog, added to its layout. Gives the "Defaults" button.
QPushButton* addDefaultsCloseButtons(QDialog* dialog, QBoxLayout* layout);

} // namespace trimbelo::gui
