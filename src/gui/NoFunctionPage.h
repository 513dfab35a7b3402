#pragma once

#include "EditorPage.h"

class QPushButton;

namespace trimbelo::gui {

// The "None" editor: takes a function away from a socket.
class NoFunctionPage : public EditorPage {
    Q_OBJECT
public:
    explicit NoFunctionPage(QWidget* parent);

    void load(int socket, SocketSlot& workingRecord) override;
    std::string describe() const override;

private:
    void apply();
    void updateControls();

    SocketSlot* record_ = nullptr;
    bool changeable_ = false;
    QPushButton* apply_;
    QPushButton* cancel_;
};

} // namespace trimbelo::gui
