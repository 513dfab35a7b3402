#pragma once

class QWidget;

namespace trimbelo::gui {

// Makes a window at least as wide as a window manager's title bar needs to show its title
// whole: the title in bold, beside an icon and three buttons. Call it once the window's
// layout is built; the layout keeps the width from then on.
void keepTitleWhole(QWidget& window);

} // namespace trimbelo::gui
