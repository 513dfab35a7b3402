#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace trimbelo::link {

// The six pictures of the window, drawn here: 0 the idle link (two MIDI sockets and a
// slack grey cable), 1 to 5 the running link, a pulse travelling along the live cable.
inline constexpr QSize kPictureSize{220, 96};

QPixmap linkPicture(int index, qreal devicePixelRatio = 1.0);

// The program's icon: one live socket, in the sizes a window manager asks for.
QIcon linkIcon();

} // namespace trimbelo::link
