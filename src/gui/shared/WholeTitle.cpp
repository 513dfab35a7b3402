#include "shared/WholeTitle.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QWidget>

namespace trimbelo::gui {

namespace {
// Title bars differ; this is room for a 24-32 px icon and three such buttons with space.
constexpr int kTitleBarLinesBeside = 9;
} // namespace

void keepTitleWhole(QWidget& window) {
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int needed =
        metrics.horizontalAdvance(window.windowTitle()) + kTitleBarLinesBeside * metrics.height();
    QLayout* layout = window.layout();
    if (layout == nullptr) {
        window.setMinimumWidth(needed);
        return;
    }
    const QMargins margins = layout->contentsMargins();
    // A spacer as wide as the title needs, no higher than nothing: the layout's own
    // minimum stays in force, and grows with its contents.
    auto* spacer = new QSpacerItem(needed - margins.left() - margins.right(), 0, QSizePolicy::Fixed,
                                   QSizePolicy::Minimum);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        box->addItem(spacer);
    } else {
        delete spacer;
        window.setMinimumWidth(needed);
    }
}

} // namespace trimbelo::gui
