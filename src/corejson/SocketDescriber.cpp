#include "SocketDescriber.h"

#include "ShippedNameLists.h"
#include "document/ConfigurationDocument.h"

namespace trimbelo {

SocketDescriber::SocketDescriber(Prompter& prompter, NameLists percussion, NameLists controllers)
    : percussion_(std::move(percussion)), controllers_(std::move(controllers)),
      editors_(
          EditorModelInputs{percussion_.current(), controllers_.current(), working_, prompter}) {}

SocketDescriber::SocketDescriber(Prompter& prompter)
    : SocketDescriber(prompter, shippedNameLists(NameListKind::Percussion),
                      shippedNameLists(NameListKind::Controllers)) {}

std::string SocketDescriber::describe(const ConfigurationDocument& doc, int socket) {
    return editors_.describe(doc, socket).str();
}

void SocketDescriber::describeAll(ConfigurationDocument& doc) {
    editors_.describeAll(doc);
}

} // namespace trimbelo
