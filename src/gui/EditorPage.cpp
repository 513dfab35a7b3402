#include "EditorPage.h"

namespace trimbelo::gui {

EditorPage::EditorPage(EditorKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {}

} // namespace trimbelo::gui
