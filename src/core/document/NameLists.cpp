#include "document/NameLists.h"

#include "common/Format.h"
#include "common/RegularFile.h"
#include "common/Texts.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <system_error>

namespace trimbelo {

namespace {

struct KindInfo {
    std::string_view extension; // lower case, with the dot
    std::string_view identification;
    std::string_view pattern;
};

KindInfo info(NameListKind kind) {
    switch (kind) {
    case NameListKind::Instruments:
        break;
    case NameListKind::Percussion:
        return {".plf", texts::kPercussionListId, texts::kPercussionPattern};
    case NameListKind::Controllers:
        return {".clf", texts::kControllerListId, texts::kControllerPattern};
    }
    return {".ilf", texts::kInstrumentListId, texts::kInstrumentPattern};
}

bool isBlank(int c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Reads a list file line by line, keeping at most kNameListLineMax characters of a line
// and passing over the rest of it, so a long line never shifts the lines after it.
class LineReader {
public:
    explicit LineReader(std::istream& in) : in_(*in.rdbuf()) {}

    // The next line without its line end; false at the end of the file.
    bool next(std::string& line) {
        line.clear();
        int c = in_.sgetc();
        if (c == std::char_traits<char>::eof()) {
            return false;
        }
        while ((c = in_.sbumpc()) != std::char_traits<char>::eof() && c != '\n') {
            if (line.size() < kNameListLineMax + 1) { // one more, for a CR at the cut
                line.push_back(static_cast<char>(c));
            }
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() > kNameListLineMax) {
            line.resize(kNameListLineMax);
        }
        return true;
    }

    // White space after a line: blank lines and the next line's leading blanks.
    void skipBlanks() {
        int c = 0;
        while ((c = in_.sgetc()) != std::char_traits<char>::eof() && isBlank(c)) {
            in_.sbumpc();
        }
    }

private:
    std::streambuf& in_;
};

bool hasExtension(const std::filesystem::path& p, std::string_view extension) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == extension;
}

// The list files of a kind in one folder, sorted by name.
std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder,
                                             std::string_view extension) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && hasExtension(it->path(), extension)) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    return files;
}

} // namespace

std::string NameList::name(int k) const {
    if (k < 0 || k >= count || k >= kNameCount) {
        return {};
    }
    return names[static_cast<std::size_t>(k)];
}

bool readNameList(NameListKind kind, std::istream& in, NameList& out) {
    LineReader reader(in);
    std::string line;
    if (!reader.next(line) || line != info(kind).identification) {
        return false;
    }
    out = NameList{};
    reader.skipBlanks();
    if (reader.next(line)) {
        out.title = line;
    }
    reader.skipBlanks();
    while (out.count < kNameCount && reader.next(line)) {
        line.resize(std::min(line.size(), kNameMax));
        out.names[static_cast<std::size_t>(out.count++)] = line;
        reader.skipBlanks();
    }
    return true;
}

bool readNameList(NameListKind kind, const std::string& contents, NameList& out) {
    std::istringstream in(contents);
    return readNameList(kind, in, out);
}

NameList builtInNameList(NameListKind kind) {
    NameList list;
    list.title = std::string(texts::kUniversalNumeric);
    for (int k = 0; k < kNameCount; ++k) {
        list.names[static_cast<std::size_t>(k)] = formatText(info(kind).pattern, k + 1);
    }
    list.count = kNameCount;
    return list;
}

NameLists loadNameLists(NameListKind kind, const NameListSearchPath& folders) {
    NameLists result;
    std::set<std::filesystem::path> seen; // a folder named twice is searched once
    for (const auto& folder : folders) {
        std::error_code ec;
        const auto canonical = std::filesystem::weakly_canonical(folder, ec);
        if (!seen.insert(ec ? folder : canonical).second) {
            continue;
        }
        for (const auto& file : listFiles(folder, info(kind).extension)) {
            // Only a regular file, and no more of it than any reader takes.
            const FileContents contents = readRegularFile(file);
            NameList list;
            if (!contents.failure &&
                readNameList(kind, std::string(contents.bytes.begin(), contents.bytes.end()),
                             list)) {
                list.fileName = file.filename().string();
                result.lists.push_back(std::move(list));
            }
        }
    }
    result.lists.push_back(builtInNameList(kind));
    return result;
}

} // namespace trimbelo
