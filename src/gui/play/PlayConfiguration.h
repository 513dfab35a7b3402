#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace trimbelo {
struct ConfigurationDocument;
class MidiSink;
class Prompter;
} // namespace trimbelo

namespace trimbelo::gui {

// "Play Configuration...": runs the Play window modally on the document, out of the
// audition output (none: no audition device, which the window reports before closing).
void playConfiguration(ConfigurationDocument& doc, MidiSink* auditionSink, Prompter& prompter,
                       QWidget* parent, const std::function<int(QDialog&)>& runDialog);

} // namespace trimbelo::gui
