#include "ConfigurationFromJson.h"

#include "JsonKeyedParser.h"

#include "common/Format.h"
#include "common/Hex.h"
#include "common/Prompter.h"
#include "common/Text8.h"
#include "common/Texts.h"
#include "document/ConfigurationDocument.h"
#include "document/NameLists.h"
#include "document/ProgramMap.h"
#include "editors/framework/EditorModel.h"
#include "editors/framework/EditorRegistry.h"
#include "editors/framework/EditorSet.h"
#include "editors/framework/FrameworkCallback.h"
#include "functions/RecordRules.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace trimbelo {

namespace {

using Json = nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// The first problem ends the import.
struct ImportProblem {
    std::string key;
    std::string problem;
};

[[noreturn]] void fail(const std::string& key, std::string_view problem) {
    throw ImportProblem{key, std::string(problem)};
}

std::string entryKey(const std::string& array, std::size_t i, std::string_view key) {
    return array + "[" + std::to_string(i) + "]." + std::string(key);
}

const Json* member(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string stringOf(const Json& value, const std::string& key) {
    if (!value.is_string()) {
        fail(key, texts::kImportNotString);
    }
    return value.get<std::string>();
}

int numberOf(const Json& value, const std::string& key, int low, int high) {
    if (!value.is_number_integer() || value.get<long long>() < low ||
        value.get<long long>() > high) {
        fail(key, formatText(texts::kImportNotNumber, low, high));
    }
    return value.get<int>();
}

std::uint32_t wordOf(const Json& value, const std::string& key) {
    if (!value.is_number_unsigned() ||
        value.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
        fail(key, texts::kImportNotWord);
    }
    return value.get<std::uint32_t>();
}

bool boolOf(const Json& value, const std::string& key) {
    if (!value.is_boolean()) {
        fail(key, texts::kImportNotBool);
    }
    return value.get<bool>();
}

Bytes hexOf(const Json& value, const std::string& key) {
    const auto bytes = parseHexCompact(stringOf(value, key));
    if (!bytes) {
        fail(key, texts::kImportBadHex);
    }
    return *bytes;
}

const Json& arrayOf(const Json& value, const std::string& key, std::size_t size) {
    if (!value.is_array() || value.size() != size ||
        !std::all_of(value.begin(), value.end(), [](const Json& e) { return e.is_object(); })) {
        fail(key, formatText(texts::kImportNotArray, static_cast<int>(size)));
    }
    return value;
}

// Checks an entry's own number (socket, channel, block) when it is given.
void checkOrder(const Json& entry, const std::string& array, std::size_t i, std::string_view key,
                int expected) {
    if (const Json* v = member(entry, key)) {
        const std::string k = entryKey(array, i, key);
        if (numberOf(*v, k, 0, std::numeric_limits<int>::max()) != expected) {
            fail(k, formatText(texts::kImportOutOfOrder, expected));
        }
    }
}

template <std::size_t N>
void readText(const Json& value, const std::string& key, FixedText<N>& field) {
    const auto text8 = utf8ToText8Exact(stringOf(value, key));
    if (!text8) {
        fail(key, texts::kImportTextNot8Bit);
    }
    if (!field.assign(*text8)) {
        fail(key, formatText(texts::kImportTextTooLong, static_cast<int>(FixedText<N>::kCapacity)));
    }
}

class Importer {
public:
    explicit Importer(ConfigurationDocument& doc) : doc_(doc) {}

    void run(const Json& json) {
        if (!json.is_object()) {
            fail(std::string(texts::kImportDocumentKey), texts::kImportNotObject);
        }
        if (const Json* v = member(json, "title")) {
            readText(*v, "title", doc_.title);
        }
        if (const Json* v = member(json, "description")) {
            readText(*v, "description", doc_.description);
        }
        if (const Json* v = member(json, "reserved")) {
            readReserved(*v);
        }
        if (const Json* v = member(json, "headerBlock")) {
            readHeaderBlock(*v);
        }
        readProgramMap(json);
        if (const Json* v = member(json, "userSequenceBlocks")) {
            readBlocks(*v);
        }
        if (const Json* v = member(json, "sockets")) {
            readSockets(*v);
        }
    }

private:
    void readReserved(const Json& value) {
        if (!value.is_array() || value.size() != doc_.reserved.size()) {
            fail("reserved", formatText(texts::kImportNotArray, kReservedWords));
        }
        for (std::size_t i = 0; i < doc_.reserved.size(); ++i) {
            doc_.reserved[i] = wordOf(value[i], "reserved[" + std::to_string(i) + "]");
        }
    }

    void readHeaderBlock(const Json& value) {
        const Bytes bytes = hexOf(value, "headerBlock");
        if (bytes.size() != kHeaderBlockSize || bytes[kCodeOffset] != kCodeHeaderBlock ||
            bytes[kLengthOffset] != kHeaderBlockSize - 2) {
            fail("headerBlock", texts::kImportHeaderBlock);
        }
        std::copy(bytes.begin(), bytes.end(), doc_.headerBlock.begin());
    }

    void readProgramMap(const Json& json) {
        if (const Json* v = member(json, "programMapBlock")) {
            const Bytes block = hexOf(*v, "programMapBlock");
            if (block.size() < 3 || block[kCodeOffset] != kCodeProgramMapBlock ||
                block.size() - 3 != block[2] ||
                block[kLengthOffset] != static_cast<std::uint8_t>(block[2] + 1)) {
                fail("programMapBlock", texts::kImportProgramMapBlock);
            }
            doc_.programMapBlock.fill(0);
            std::copy(block.begin(), block.end(), doc_.programMapBlock.begin());
            parseProgramMap(doc_); // the table is derived from the block, as a read does
            return;
        }
        if (const Json* v = member(json, "programMap")) {
            readRows(*v);
        }
        if (const Json* v = member(json, "additionalData")) {
            readAdditionalData(*v);
        }
        if (buildProgramMap(doc_).truncated) {
            fail("programMap", texts::kImportProgramMapTooLarge);
        }
        parseProgramMap(doc_);
    }

    void readRows(const Json& value) {
        const std::string array = "programMap";
        arrayOf(value, array, kChannelCount);
        for (std::size_t i = 0; i < doc_.programMap.size(); ++i) {
            const Json& entry = value[i];
            checkOrder(entry, array, i, "channel", static_cast<int>(i) + 1);
            ProgramMapRow& row = doc_.programMap[i];
            if (const Json* v = member(entry, "used")) {
                row.used = boolOf(*v, entryKey(array, i, "used")) ? 1 : 0;
            }
            const auto readValue = [&](std::string_view key, std::uint8_t& field) {
                if (const Json* v = member(entry, key)) {
                    field =
                        static_cast<std::uint8_t>(numberOf(*v, entryKey(array, i, key), 0, 127));
                }
            };
            readValue("program", row.program);
            readValue("volume", row.volume);
            readValue("pan", row.pan);
            readValue("reverb", row.reverb);
            readValue("chorus", row.chorus);
        }
    }

    void readAdditionalData(const Json& value) {
        const Bytes data = hexOf(value, "additionalData");
        if (data.size() > kAdditionalDataMaxEntered || !wholeSystemExclusiveMessages(data)) {
            fail("additionalData", texts::kImportAdditionalData);
        }
        doc_.additionalData.fill(0);
        std::copy(data.begin(), data.end(), doc_.additionalData.begin());
    }

    void readBlocks(const Json& value) {
        const std::string array = "userSequenceBlocks";
        arrayOf(value, array, kUserSequenceBlockCount);
        for (std::size_t i = 0; i < doc_.userSequenceBlocks.size(); ++i) {
            const Json& entry = value[i];
            checkOrder(entry, array, i, "block", static_cast<int>(i));
            UserSequenceBlock& block = doc_.userSequenceBlocks[i];
            if (const Json* v = member(entry, "inUseWord")) {
                block.inUse = wordOf(*v, entryKey(array, i, "inUseWord"));
            } else if (const Json* b = member(entry, "inUse")) {
                block.inUse = boolOf(*b, entryKey(array, i, "inUse")) ? 1 : 0;
            }
            if (const Json* v = member(entry, "code")) {
                const int code = kCodeUserSequenceBlock + static_cast<int>(i);
                const std::string key = entryKey(array, i, "code");
                if (numberOf(*v, key, 0, 255) != code) {
                    fail(key, formatText(texts::kImportBlockCode, code));
                }
            }
            if (const Json* v = member(entry, "body")) {
                readBody(entry, *v, array, i, block);
            } else if (const Json* n = member(entry, "notes")) {
                readNotes(*n, entryKey(array, i, "notes"), block);
            }
        }
    }

    static void readBody(const Json& entry, const Json& value, const std::string& array,
                         std::size_t i, UserSequenceBlock& block) {
        const Bytes body = hexOf(value, entryKey(array, i, "body"));
        if (body.size() > block.body.size()) {
            fail(entryKey(array, i, "body"), texts::kImportBodyTooLong);
        }
        if (const Json* v = member(entry, "length")) {
            const std::string key = entryKey(array, i, "length");
            if (numberOf(*v, key, 0, 255) != static_cast<int>(body.size())) {
                fail(key, texts::kImportBlockLength);
            }
        }
        block.body.fill(0);
        std::copy(body.begin(), body.end(), block.body.begin());
        block.length = static_cast<std::uint8_t>(body.size());
    }

    static void readNotes(const Json& value, const std::string& key, UserSequenceBlock& block) {
        if (!value.is_array()) {
            fail(key, formatText(texts::kImportNotArray, static_cast<int>(kUserSequenceMaxNotes)));
        }
        if (value.size() > kUserSequenceMaxNotes) {
            fail(key, texts::kImportTooManyNotes);
        }
        block.body.fill(0);
        std::size_t at = kUserSequenceNotesOffset;
        for (const Json& note : value) {
            if (!note.is_number_integer() || (note.get<int>() != kPlaceholderNote &&
                                              (note.get<int>() < 0 || note.get<int>() > 127))) {
                fail(key, texts::kImportNoteRange);
            }
            block.body[at++] = static_cast<std::uint8_t>(note.get<int>());
        }
        block.body[kUserSequenceCountOffset] = static_cast<std::uint8_t>(value.size());
        block.length = static_cast<std::uint8_t>(at);
    }

    void readSockets(const Json& value) {
        const std::string array = "sockets";
        arrayOf(value, array, kSocketCount);
        std::vector<std::pair<int, EditorKind>> byKind;
        for (std::size_t i = 0; i < kSocketCount; ++i) {
            const Json& entry = value[i];
            const int socket = static_cast<int>(i);
            checkOrder(entry, array, i, "socket", socket + 1);
            if (const Json* v = member(entry, "record")) {
                readRecord(entry, *v, array, i);
            } else if (const Json* k = member(entry, "kind")) {
                byKind.emplace_back(socket, kindOf(*k, entryKey(array, i, "kind"), socket));
            }
        }
        // Records of a kind alone are made after every given record and block, so that a
        // user sequence takes a block nothing else names.
        for (const auto& [socket, kind] : byKind) {
            makeRecord(socket, kind, entryKey(array, static_cast<std::size_t>(socket), "kind"));
        }
        for (std::size_t i = 0; i < kSocketCount; ++i) {
            if (const Json* v = member(value[i], "description")) {
                readText(*v, entryKey(array, i, "description"), doc_.socketDescriptions[i]);
            }
        }
    }

    void readRecord(const Json& entry, const Json& value, const std::string& array, std::size_t i) {
        const std::string key = entryKey(array, i, "record");
        const Bytes record = hexOf(value, key);
        SocketSlot& slot = doc_.slots[i];
        slot.fill(0);
        if (record.empty()) {
            if (const Json* v = member(entry, "emptyLength")) {
                slot[kLengthOffset] = static_cast<std::uint8_t>(
                    numberOf(*v, entryKey(array, i, "emptyLength"), 0, 255));
            }
            return;
        }
        if (const auto problem = storedRecordProblem(static_cast<int>(i), record)) {
            fail(key, *problem);
        }
        std::copy(record.begin(), record.end(), slot.begin());
    }

    static EditorKind kindOf(const Json& value, const std::string& key, int socket) {
        const int number = numberOf(value, key, 0, 255);
        const auto kind = static_cast<EditorKind>(number);
        if (kindName(kind).empty()) {
            fail(key, formatText(texts::kImportUnknownKind, number));
        }
        if (!socketAccepts(socket, kind)) {
            fail(key,
                 formatText(texts::kImportKindNotOffered, number, std::string(kindName(kind))));
        }
        return kind;
    }

    // The record the kind's editor makes for the socket, applied as the framework does.
    void makeRecord(int socket, EditorKind kind, const std::string& key) {
        const std::size_t i = static_cast<std::size_t>(socket);
        if (kind == EditorKind::None) {
            doc_.slots[i].fill(0);
            return;
        }
        const NameList percussion = builtInNameList(NameListKind::Percussion);
        const NameList controllers = builtInNameList(NameListKind::Controllers);
        WorkingCopies working;
        DefaultAnswerPrompter prompter;
        EditorSet editors({percussion, controllers, working, prompter});
        EditorModel* editor = editors.model(kind);
        working.workingRecord = doc_.slots[i];
        if (editor == nullptr) {
            fail(key, texts::kImportKindFailed);
        }
        editor->Load(socket, working.workingRecord, doc_);
        if (editor->apply(prompter) != Result::Success) {
            fail(key, texts::kImportKindFailed);
        }
        frameworkApply(doc_, socket, *editor, working);
        doc_.modified = 0;
    }

    ConfigurationDocument& doc_;
};

} // namespace

JsonImport configurationFromJson(const nlohmann::json& json) {
    auto doc = std::make_unique<ConfigurationDocument>();
    newConfiguration(*doc);
    try {
        Importer(*doc).run(json);
    } catch (const ImportProblem& p) {
        return formatText(texts::kImportProblem, p.key, p.problem);
    }
    return doc;
}

JsonImport configurationFromJsonText(const std::string& text) {
    auto parsed = parseJsonNamingKeys(text);
    if (const auto* p = std::get_if<JsonParseProblem>(&parsed)) {
        return formatText(texts::kImportProblem, p->key, p->problem);
    }
    return configurationFromJson(std::get<Json>(parsed));
}

} // namespace trimbelo
