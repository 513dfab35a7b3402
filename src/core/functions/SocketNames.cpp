/*
 * Splits socket numbers 0-15 into two rows of eight and writes each row's name counting from 1.
 */
#include "functions/SocketNames.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "functions/SocketFunctionRecord.h"

namespace trimbelo {

SocketNameParts socketNameParts(int socket) {
    if (isSwitchedSocket(socket)) {
        return {texts::kSwitchedSocket, socket + 1};
    }
    // Socket 8 gives 8 - 8 + 1 = 1 and socket 15 gives 8.
    return {texts::kProportionalSocket, socket - kSwitchedSocketCount + 1};
}

std::string socketName(int socket) {
    const SocketNameParts parts = socketNameParts(socket);
    return formatText(parts.pattern, parts.number);
}

} // namespace trimbelo
