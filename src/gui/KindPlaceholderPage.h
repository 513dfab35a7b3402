#pragma once

#include "EditorPage.h"

namespace trimbelo::gui {

// The panel of a kind whose dialog is not built yet: titled with the kind's name, with
// nothing to edit and nothing to apply.
class KindPlaceholderPage : public EditorPage {
    Q_OBJECT
public:
    KindPlaceholderPage(EditorKind kind, QWidget* parent);

    void load(int socket, SocketSlot& workingRecord) override;
    std::string describe() const override { return {}; }
};

} // namespace trimbelo::gui
