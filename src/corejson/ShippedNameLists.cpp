#include "ShippedNameLists.h"

#include "ShippedNameListData.h"

namespace trimbelo {

NameLists shippedNameLists(NameListKind kind) {
    NameLists result;
    for (const ShippedNameListFile& file : kShippedNameListFiles) {
        NameList list;
        if (file.kind == kind && readNameList(kind, std::string(file.text), list)) {
            list.fileName = file.fileName;
            result.lists.push_back(std::move(list));
        }
    }
    result.lists.push_back(builtInNameList(kind));
    return result;
}

} // namespace trimbelo
