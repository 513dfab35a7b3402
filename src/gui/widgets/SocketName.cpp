/*
 * Turns a socket index into display text by putting its number into the pattern socketNameParts()
 * picks.
 */
#include "widgets/SocketName.h"

#include "functions/SocketNames.h"
#include "shared/UiText.h"

namespace trimbelo::gui {

QString socketName(int socket) {
    const SocketNameParts parts = socketNameParts(socket);
    return fillText(parts.pattern, {QString::number(parts.number)});
}

} // namespace trimbelo::gui
