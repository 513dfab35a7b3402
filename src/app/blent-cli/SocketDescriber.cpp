#include "SocketDescriber.h"

#include "DataFolders.h"
#include "document/ConfigurationDocument.h"

namespace trimbelo::cli {

SocketDescriber::SocketDescriber(Prompter& prompter)
    : percussion_(loadNameLists(NameListKind::Percussion, nameListSearchPath())),
      controllers_(loadNameLists(NameListKind::Controllers, nameListSearchPath())),
      editors_(
          EditorModelInputs{percussion_.current(), controllers_.current(), working_, prompter}) {}

std::string SocketDescriber::describe(const ConfigurationDocument& doc, int socket) {
    return editors_.describe(doc, socket).str();
}

void SocketDescriber::describeAll(ConfigurationDocument& doc) {
    editors_.describeAll(doc);
}

} // namespace trimbelo::cli
