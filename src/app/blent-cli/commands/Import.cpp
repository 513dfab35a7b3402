#include "commands/CommandList.h"

#include "ConfigurationFromJson.h"
#include "ConfigurationInput.h"
#include "OverwriteCheck.h"
#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/RegularFile.h"
#include "common/Texts.h"
#include "document/ConfigurationCodec.h"
#include "document/ConfigurationDocument.h"
#include "system/Utf8Path.h"

#include <istream>
#include <iterator>
#include <optional>
#include <ostream>

namespace trimbelo::cli {

namespace {

std::optional<std::string> readText(CommandContext& context, const std::string& path) {
    if (path == kStandardInputName) {
        std::string text;
        char buffer[4096];
        while (context.in.read(buffer, sizeof buffer) || context.in.gcount() > 0) {
            text.append(buffer, static_cast<std::size_t>(context.in.gcount()));
            if (text.size() > kFileReadLimit) {
                return std::nullopt;
            }
        }
        return context.in.bad() ? std::nullopt : std::optional(text);
    }
    const FileContents contents = readRegularFile(pathFromUtf8(path));
    if (contents.failure) {
        return std::nullopt;
    }
    return std::string(contents.bytes.begin(), contents.bytes.end());
}

int runImport(CommandContext& context) {
    const std::string& input = context.arguments.at(0);
    const std::string& output = context.arguments.at(1);
    const auto text = readText(context, input);
    if (!text) {
        context.err << formatText(texts::kImportProblem, input,
                                  std::string(texts::kImportCannotRead))
                    << '\n';
        return kExitFailure;
    }
    JsonImport imported = configurationFromJsonText(*text);
    if (const auto* problem = std::get_if<std::string>(&imported)) {
        context.err << *problem << '\n';
        return kExitFailure;
    }
    if (!mayWrite(context, output)) {
        return kExitFailure;
    }
    const auto& doc = std::get<std::unique_ptr<ConfigurationDocument>>(imported);
    // The program map block goes out as the JSON gave it (or as its table built it).
    if (const auto reason =
            replaceFileAtomically(pathFromUtf8(output), encodeConfiguration(*doc))) {
        context.err << formatText(texts::kUnableToSave, *reason) << '\n';
        return kExitFailure;
    }
    return kExitSuccess;
}

} // namespace

const Command& importCommand() {
    static const Command command{
        .name = "import",
        .arguments = "FILE.json OUT.VRZ",
        .summary = "Build a configuration from the JSON that show --json writes",
        .details =
            "Reads the keys of show --json (schema: docs/formats.md and\n"
            "share/blent/configuration.schema.json) and writes OUT.VRZ; show --json\n"
            "followed by import gives back the same file byte for byte. Keys left out keep\n"
            "what a new configuration holds; name, kindName and cardUsage are not read.\n"
            "Where the JSON says a thing twice the lower level wins: a socket's record over\n"
            "its kind (a kind alone gets that editor's new record), programMapBlock over\n"
            "programMap and additionalData, a block's body over its notes.\n"
            "\n"
            "A document that is not valid is refused with one line on standard error,\n"
            "KEY: PROBLEM (for example 'sockets[2].record: bad hex ...'), and exit 1.\n"
            "An existing OUT.VRZ is replaced only with --force. FILE.json '-' is standard\n"
            "input.\n",
        .flags = {},
        .minArguments = 2,
        .maxArguments = 2,
        .run = runImport,
    };
    return command;
}

} // namespace trimbelo::cli
