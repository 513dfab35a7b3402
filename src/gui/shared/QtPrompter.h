#pragma once

#include "common/Prompter.h"

#include <functional>
#include <memory>
#include <string>

class QMessageBox;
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

// The message box for one message, not yet shown.
std::unique_ptr<QMessageBox> createMessageBox(const Message& message, QWidget* owner);

} // namespace trimbelo::gui
