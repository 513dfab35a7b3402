#pragma once

#include <QString>

class QWidget;

namespace trimbelo::gui {

// Gives a window, dialog or page its help topic ("midi-menu.html", "a.html#part").
void setHelpTopic(QWidget* widget, const QString& topic);

// The topic of what widget is part of: its own or that of the nearest widget above it,
// across windows too, so that a dialog an editor page opened has the page's unless it has
// one of its own; "" (the contents) when none has one.
QString helpTopicOf(const QWidget* widget);

} // namespace trimbelo::gui
