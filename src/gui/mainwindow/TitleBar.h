#pragma once

#include <QString>

namespace trimbelo::gui {

// The title-bar label of a file name: "[untitled]" for "", the name in brackets up to
// 50 characters, and a shortened form of 49 or 50 characters for longer names.
QString titleLabel(const QString& fileName);

// "Trimbelo Configuration Builder - label", with "*" at the end when modified.
QString windowCaption(const QString& fileName, bool modified);

} // namespace trimbelo::gui
