#include "WasmDocument.h"

#include "CardUsage.h"
#include "ConfigurationDiffJson.h"
#include "ConfigurationFromJson.h"
#include "ConfigurationJson.h"
#include "JsText.h"
#include "SocketDescriber.h"
#include "WasmBytes.h"
#include "common/Prompter.h"
#include "common/Text8.h"
#include "document/ConfigurationCodec.h"
#include "document/ConfigurationDiff.h"
#include "document/ConfigurationMessages.h"
#include "document/StoredBytes.h"
#include "functions/SocketFunctionRecord.h"
#include "functions/SocketNames.h"

#include <array>
#include <string_view>

namespace trimbelo::wasm {

using emscripten::val;

namespace {

// The editors are large: one describer for the module, as blent-cli keeps one a command.
SocketDescriber& describer() {
    static DefaultAnswerPrompter prompter;
    static SocketDescriber instance(prompter);
    return instance;
}

std::string_view errorName(ConfigurationError error) {
    static constexpr std::array<std::string_view, 8> kNames{
        "CannotOpen",           "NotRegularFile", "TooLarge", "ReadError",
        "NotConfigurationFile", "LaterVersion",   "TooShort", "TooLong"};
    return kNames.at(static_cast<std::size_t>(error));
}

std::string_view warningName(ConfigurationWarning::Kind kind) {
    static constexpr std::array<std::string_view, 7> kNames{
        "SequenceBlockCodeMended",  "SlotCodeRemoved",   "SlotCodeMended",
        "SlotRecordOtherGroup",     "HeaderBlockMended", "EndBlockMended",
        "UnsupportedProgramMapData"};
    return kNames.at(static_cast<std::size_t>(kind));
}

val failure(std::string_view error, const std::string& message) {
    val result = val::object();
    result.set("ok", false);
    result.set("error", std::string(error));
    result.set("message", message);
    return result;
}

} // namespace

WasmDocument::WasmDocument() : doc_(std::make_unique<ConfigurationDocument>()) {
    newConfiguration(*doc_);
}

val WasmDocument::load(const val& bytes) {
    const std::vector<std::uint8_t> data = bytesFromJs(bytes);
    DecodedConfiguration decoded = decodeConfiguration(data);
    if (!decoded.ok()) {
        const ConfigurationError error = decoded.error.value_or(ConfigurationError::ReadError);
        return failure(errorName(error), errorText(error));
    }
    val warnings = val::array();
    for (const ConfigurationWarning& w : decoded.warnings) {
        val warning = val::object();
        warning.set("kind", std::string(warningName(w.kind)));
        warning.set("index", w.index);
        warning.set("found", w.found);
        warning.set("mended", w.mended);
        warning.set("text", warningText(w));
        warnings.call<void>("push", warning);
    }
    // In place: an editor on this document keeps referring to the same record.
    *doc_ = std::move(*decoded.document);
    history_.reset();
    val result = val::object();
    result.set("ok", true);
    result.set("warnings", warnings);
    return result;
}

val WasmDocument::toBytes() const {
    return bytesToJs(encodeConfiguration(*doc_));
}

std::string WasmDocument::toJson() const {
    return configurationJson(*doc_).dump(2);
}

val WasmDocument::loadJson(const std::string& text) {
    JsonImport imported = configurationFromJsonText(text);
    if (auto* problem = std::get_if<std::string>(&imported)) {
        return failure("InvalidJson", *problem);
    }
    *doc_ = std::move(*std::get<std::unique_ptr<ConfigurationDocument>>(imported));
    history_.reset();
    val result = val::object();
    result.set("ok", true);
    return result;
}

std::string WasmDocument::compare(const WasmDocument& other) const {
    return configurationDiffJson(compareConfigurations(*doc_, *other.doc_)).dump(2);
}

std::string WasmDocument::title() const {
    return text8ToUtf8(doc_->title.str());
}

std::string WasmDocument::description() const {
    return text8ToUtf8(doc_->description.str());
}

val WasmDocument::sockets() const {
    val list = val::array();
    for (int s = 0; s < kSocketCount; ++s) {
        const auto index = static_cast<std::size_t>(s);
        val socket = val::object();
        socket.set("socket", s);
        socket.set("name", socketName(s));
        socket.set("kind", std::string(kindName(classifyRecord(doc_->slots[index]))));
        socket.set("description", text8ToUtf8(doc_->socketDescriptions[index].str()));
        list.call<void>("push", socket);
    }
    return list;
}

val WasmDocument::cardUsage() const {
    const CardUsage usage = trimbelo::cardUsage(*doc_);
    val result = val::object();
    result.set("bytes", usage.bytes);
    result.set("percent4Kbit", usage.percent4Kbit);
    result.set("percent16Kbit", usage.percent16Kbit);
    result.set("percent64Kbit", usage.percent64Kbit);
    return result;
}

JsText WasmDocument::describe(int socket) const {
    if (socket < 0 || socket >= kSocketCount) {
        return jsText({});
    }
    return jsText(text8ToUtf8(describer().describe(*doc_, socket)));
}

val WasmDocument::socketRecord(int socket) const {
    if (socket < 0 || socket >= kSocketCount) {
        return bytesToJs({});
    }
    const auto record = storedRecord(*doc_, socket);
    return bytesToJs(std::vector<std::uint8_t>(record.begin(), record.end()));
}

void WasmDocument::describeAll() {
    describer().describeAll(*doc_);
}

} // namespace trimbelo::wasm
