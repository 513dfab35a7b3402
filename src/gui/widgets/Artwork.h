#pragma once

#include <QPixmap>

namespace trimbelo::gui {

// The splash screen's picture, drawn for the given pixel ratio.
QPixmap splashPicture(qreal pixelRatio);

} // namespace trimbelo::gui
