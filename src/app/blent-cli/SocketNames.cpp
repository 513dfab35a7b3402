#include "SocketNames.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "functions/SocketFunctionRecord.h"

namespace trimbelo::cli {

std::string socketName(int socket) {
    if (isSwitchedSocket(socket)) {
        return formatText(trimbelo::texts::kSwitchedSocket, socket + 1);
    }
    return formatText(trimbelo::texts::kProportionalSocket, socket - kSwitchedSocketCount + 1);
}

} // namespace trimbelo::cli
