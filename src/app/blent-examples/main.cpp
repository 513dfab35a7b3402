// Writes the example configurations into a folder:
//   blent-examples NAME-LIST-FOLDER OUTPUT-FOLDER
#include "document/ConfigurationCodec.h"
#include "document/NameLists.h"
#include "examples/ExampleConfigurations.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// The list read from the folder's files; the built-in numeric one is the last resort.
trimbelo::NameList listOf(trimbelo::NameListKind kind, const std::filesystem::path& folder) {
    // Only this one folder is searched, so the result depends on the argument and not on where the
    // program runs.
    return trimbelo::loadNameLists(kind, {folder}).current();
}

} // namespace

int main(int argc, char** argv) {
    // The program name counts too, so two folders make argc 3.
    if (argc != 3) {
        std::cerr << "usage: blent-examples NAME-LIST-FOLDER OUTPUT-FOLDER\n";
        return 2;
    }
    const std::filesystem::path lists(argv[1]);
    const std::filesystem::path output(argv[2]);
    std::error_code ec;
    // A folder that already exists is no error here, so the program can be run again on the same
    // output.
    std::filesystem::create_directories(output, ec);
    if (ec) {
        std::cerr << output.string() << ": " << ec.message() << '\n';
        return 1;
    }
    auto examples =
        trimbelo::buildExampleConfigurations(listOf(trimbelo::NameListKind::Percussion, lists),
                                             listOf(trimbelo::NameListKind::Controllers, lists));
    for (auto& example : examples) {
        const auto bytes = trimbelo::serializeConfiguration(*example.document);
        const auto path = output / example.fileName;
        // Binary mode keeps the bytes as serialised, and trunc replaces an older file of the same
        // name.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << path.string() << ": cannot write\n";
            // The first failure ends the run, and examples already written stay in the folder.
            return 1;
        }
    }
    return 0;
}
