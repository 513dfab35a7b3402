#include "ConfigurationJson.h"

#include "CardUsage.h"
#include "common/Hex.h"
#include "common/Text8.h"
#include "document/ConfigurationDocument.h"
#include "document/ProgramMap.h"
#include "document/StoredBytes.h"
#include "functions/SocketFunctionRecord.h"
#include "functions/SocketNames.h"

namespace trimbelo {

namespace {

using Json = nlohmann::ordered_json;

// The length byte an empty slot is stored with (0 for a slot that holds a record).
int emptyLength(const SocketSlot& slot) {
    return slot[kCodeOffset] == kCodeEmpty ? slot[kLengthOffset] : 0;
}

Json socketsJson(const ConfigurationDocument& doc) {
    Json sockets = Json::array();
    for (int s = 0; s < kSocketCount; ++s) {
        const auto index = static_cast<std::size_t>(s);
        const EditorKind kind = classifyRecord(doc.slots[index]);
        sockets.push_back({
            {"socket", s + 1},
            {"name", socketName(s)},
            {"kind", static_cast<int>(kind)},
            {"kindName", std::string(kindName(kind))},
            {"description", text8ToUtf8(doc.socketDescriptions[index].str())},
            {"record", hexCompact(storedRecord(doc, s))},
            // Additions for a byte-exact round trip through import.
            {"emptyLength", emptyLength(doc.slots[index])},
        });
    }
    return sockets;
}

Json programMapJson(const ConfigurationDocument& doc) {
    Json rows = Json::array();
    for (int n = 0; n < kChannelCount; ++n) {
        const ProgramMapRow& row = doc.programMap[static_cast<std::size_t>(n)];
        rows.push_back({
            {"channel", n + 1},
            {"used", row.used != 0},
            {"program", row.program},
            {"volume", row.volume},
            {"pan", row.pan},
            {"reverb", row.reverb},
            {"chorus", row.chorus},
        });
    }
    return rows;
}

Json userSequenceBlocksJson(const ConfigurationDocument& doc) {
    Json blocks = Json::array();
    for (int n = 0; n < kUserSequenceBlockCount; ++n) {
        const UserSequenceBlock& block = doc.userSequenceBlocks[static_cast<std::size_t>(n)];
        Json notes = Json::array();
        for (const std::uint8_t note : sequenceNotes(block)) {
            notes.push_back(note);
        }
        blocks.push_back({{"block", n},
                          {"inUse", block.inUse != 0},
                          {"notes", notes},
                          // Additions for a byte-exact round trip through import.
                          {"inUseWord", block.inUse},
                          {"code", block.code},
                          {"length", block.length},
                          {"body", hexCompact(sequenceBody(block))}});
    }
    return blocks;
}

Json cardUsageJson(const ConfigurationDocument& doc) {
    const CardUsage usage = cardUsage(doc);
    return {
        {"bytes", usage.bytes},
        {"percent",
         {{"4", usage.percent4Kbit}, {"16", usage.percent16Kbit}, {"64", usage.percent64Kbit}}}};
}

} // namespace

nlohmann::ordered_json configurationJson(const ConfigurationDocument& doc) {
    Json json;
    json["title"] = text8ToUtf8(doc.title.str());
    json["description"] = text8ToUtf8(doc.description.str());
    json["sockets"] = socketsJson(doc);
    json["programMap"] = programMapJson(doc);
    json["additionalData"] = hexCompact(additionalDataMessages(doc));
    json["programMapBlock"] = hexCompact(storedProgramMapBlock(doc));
    json["userSequenceBlocks"] = userSequenceBlocksJson(doc);
    json["cardUsage"] = cardUsageJson(doc);
    // Additions for a byte-exact round trip through import.
    json["reserved"] = doc.reserved;
    json["headerBlock"] = hexCompact(doc.headerBlock);
    return json;
}

} // namespace trimbelo
