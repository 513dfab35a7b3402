#include "DeviceMenu.h"

#include "shared/UiText.h"

namespace trimbelo::link {

QMenu* makeDeviceMenu(const QString& title, const std::vector<std::string>& names,
                      std::uint32_t checked, int commandBase, const QString& objectPrefix,
                      std::function<void(std::uint32_t)> choose, QWidget* parent) {
    auto* menu = new QMenu(title, parent);
    menu->setObjectName(objectPrefix + QStringLiteral("Menu"));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        // A port name may hold '&'; it is shown as it stands, not as a shortcut.
        QString text = gui::fromUtf8(names[i]);
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* action = menu->addAction(text);
        action->setObjectName(objectPrefix + QString::number(index));
        action->setProperty("command", commandBase + static_cast<int>(index));
        action->setCheckable(true);
        action->setChecked(index == checked);
        // A check mark, not a radio button: the current entry is unchecked and the chosen
        // one checked by hand (an exclusive group would draw radio buttons).
        QObject::connect(action, &QAction::triggered, menu, [menu, action, choose, index] {
            for (QAction* other : menu->actions()) {
                other->setChecked(other == action);
            }
            choose(index);
        });
    }
    return menu;
}

} // namespace trimbelo::link
