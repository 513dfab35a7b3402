#pragma once

#include <QObject>

#include <functional>
#include <string>

namespace trimbelo::gui {

// F1 in any window of the program opens the help at the topic of the widget with the
// keyboard focus (the active window's when none has it).
class ContextHelp : public QObject {
public:
    using Opener = std::function<void(const std::string& topic)>;
    // Watches the whole application while it lives.
    ContextHelp(Opener open, QObject* parent);
    ~ContextHelp() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Opener open_;
};

} // namespace trimbelo::gui
