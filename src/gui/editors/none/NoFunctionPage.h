#pragma once

#include "editors/EditorPage.h"

class QPushButton;

namespace trimbelo {
class Prompter;
}

namespace trimbelo::gui {

// The "None" editor's dialog: takes a function away from a socket.
class NoFunctionPage : public EditorPage {
    Q_OBJECT
public:
    NoFunctionPage(Prompter& prompter, QWidget* parent);

protected:
    void updateControls() override;

private:
    void apply();

    Prompter& prompter_;
    QPushButton* apply_;
    QPushButton* cancel_;
};

} // namespace trimbelo::gui
