/*
 * Fills the panel with one empty group box titled by the kind, and leaves loading and describing
 * to EditorPage, whose empty updateControls is enough here.
 */
#include "editors/KindPlaceholderPage.h"

#include "shared/UiText.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace trimbelo::gui {

KindPlaceholderPage::KindPlaceholderPage(EditorKind kind, std::unique_ptr<EditorModel> model,
                                         QWidget* parent)
    : EditorPage(kind, std::move(model), parent) {
    // The kind's number ends the object name: a kind with value 3 gives "placeholderEditor3".
    setObjectName(QStringLiteral("placeholderEditor%1").arg(static_cast<int>(kind)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(ui(kindName(kind)), this);
    box->setObjectName("placeholderBox");
    layout->addWidget(box);
}

} // namespace trimbelo::gui
