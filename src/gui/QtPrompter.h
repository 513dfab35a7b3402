#pragma once

#include "common/Prompter.h"

#include <functional>
#include <string>

class QWidget;

namespace trimbelo::gui {

// Message boxes for the Prompter: the icon, buttons and default button the message asks
// for, owned by the main window. Help opens the help and leaves the box standing.
class QtPrompter : public Prompter {
public:
    using HelpOpener = std::function<void(const std::string& topic)>;

    QtPrompter(QWidget* owner, HelpOpener openHelp);

    MessageAnswer show(const Message& message) override;

    void setOwner(QWidget* owner) { owner_ = owner; }

private:
    QWidget* owner_;
    HelpOpener openHelp_;
};

} // namespace trimbelo::gui
