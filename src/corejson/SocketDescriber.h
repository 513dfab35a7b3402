#pragma once

#include "document/NameLists.h"
#include "editors/framework/EditorSet.h"
#include "editors/framework/FrameworkCallback.h"

#include <string>

namespace trimbelo {
class Prompter;
struct ConfigurationDocument;

// One editor model of each kind, with the given name lists, to describe sockets as the
// main window does after a card read.
class SocketDescriber {
public:
    SocketDescriber(Prompter& prompter, NameLists percussion, NameLists controllers);
    // With the name lists we ship (built into the program), as a page without files has.
    explicit SocketDescriber(Prompter& prompter);
    SocketDescriber(const SocketDescriber&) = delete;
    SocketDescriber& operator=(const SocketDescriber&) = delete;

    // The description the editor of the socket's kind gives after Load of its record, cut
    // to the description field (8-bit text). The document is not changed.
    std::string describe(const ConfigurationDocument& doc, int socket);

    // Rewrites every socket's description so.
    void describeAll(ConfigurationDocument& doc);

private:
    NameLists percussion_;
    NameLists controllers_;
    WorkingCopies working_;
    EditorSet editors_;
};

} // namespace trimbelo
