#pragma once

#include <array>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace trimbelo {

enum class NameListKind { Instruments = 0, Percussion = 1, Controllers = 2 };

inline constexpr int kNameCount = 128;
inline constexpr std::size_t kNameListLineMax = 79; // file name, title
inline constexpr std::size_t kNameMax = 29;

struct NameList {
    std::string fileName; // "" for the built-in list
    std::string title;    // "Universal (numeric)" for the built-in list
    std::array<std::string, kNameCount> names;
    int count = 0; // names read, 0-128; numbers at or past count have no name

    // The name of number k, or "" when the list has none.
    std::string name(int k) const;
};

// The lists of one kind: one per valid file, then the built-in list (never empty). The
// first is the one in use.
struct NameLists {
    std::vector<NameList> lists;
    const NameList& current() const { return lists.front(); }
};

// Where list files are searched, in order: typically the current directory, the user's
// data folder, the installed data folder. Within a folder files are taken sorted by name;
// the extension matches in any letter case.
using NameListSearchPath = std::vector<std::filesystem::path>;

NameLists loadNameLists(NameListKind kind, const NameListSearchPath& folders);

// Reads one list file's text; false when its first line is not the kind's identification.
// A line keeps its first 79 characters (a name its first 29) and the rest of that line is
// passed over; blank lines and leading blanks are skipped; LF or CRLF line ends. Names are
// the file's 8-bit characters.
bool readNameList(NameListKind kind, const std::string& contents, NameList& out);
bool readNameList(NameListKind kind, std::istream& in, NameList& out);

// The built-in numeric list of a kind.
NameList builtInNameList(NameListKind kind);

} // namespace trimbelo
