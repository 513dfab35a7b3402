#include "DeviceMenu.h"

#include "UiText.h"

#include <QActionGroup>

namespace trimbelo::link {

QMenu* makeDeviceMenu(const QString& title, const std::vector<std::string>& names,
                      std::uint32_t checked, int commandBase, const QString& objectPrefix,
                      std::function<void(std::uint32_t)> choose, QWidget* parent) {
    auto* menu = new QMenu(title, parent);
    menu->setObjectName(objectPrefix + QStringLiteral("Menu"));
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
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
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, menu, [choose, index] { choose(index); });
    }
    return menu;
}

} // namespace trimbelo::link
