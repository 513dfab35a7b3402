#include "shared/HelpTopic.h"

#include <QVariant>
#include <QWidget>

namespace trimbelo::gui {

namespace {
constexpr const char* kHelpTopicProperty = "helpTopic";
} // namespace

void setHelpTopic(QWidget* widget, const QString& topic) {
    widget->setProperty(kHelpTopicProperty, topic);
}

QString helpTopicOf(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant topic = w->property(kHelpTopicProperty);
        if (topic.isValid()) {
            return topic.toString();
        }
    }
    return {};
}

} // namespace trimbelo::gui
