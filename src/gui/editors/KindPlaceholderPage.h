#pragma once

#include "editors/EditorPage.h"

namespace trimbelo::gui {

// The panel of a kind whose dialog is not built yet: titled with the kind's name, with
// nothing to edit. Its model (when there is one) still describes a loaded record.
class KindPlaceholderPage : public EditorPage {
    Q_OBJECT
public:
    KindPlaceholderPage(EditorKind kind, std::unique_ptr<EditorModel> model, QWidget* parent);
};

} // namespace trimbelo::gui
