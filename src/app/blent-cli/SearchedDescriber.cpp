#include "SearchedDescriber.h"

#include "DataFolders.h"

namespace trimbelo::cli {

SearchedDescriber::SearchedDescriber(Prompter& prompter)
    : SocketDescriber(prompter, loadNameLists(NameListKind::Percussion, nameListSearchPath()),
                      loadNameLists(NameListKind::Controllers, nameListSearchPath())) {}

} // namespace trimbelo::cli
