#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace trimbelo::gui {

// One of the program's texts (common/Texts.h) as the user sees it: through Qt's
// translation, so that a translation can replace the English words.
QString ui(std::string_view text);

// A text with placeholders (%s, %d), translated, then filled with values in order.
QString fillText(std::string_view pattern, const QStringList& values);

// A text already filled in (formatText) or taken from outside: UTF-8 to QString.
QString fromUtf8(const std::string& text);
std::string toUtf8(const QString& text);

} // namespace trimbelo::gui
