#include "ConfigurationDiffJson.h"

#include "common/Hex.h"
#include "common/Text8.h"
#include "document/ConfigurationDiff.h"
#include "functions/SocketNames.h"

namespace trimbelo {

namespace {

using Json = nlohmann::ordered_json;

Json runsJson(const std::vector<ByteRun>& runs) {
    Json out = Json::array();
    for (const ByteRun& r : runs) {
        out.push_back({{"offset", r.offset}, {"a", hexCompact(r.a)}, {"b", hexCompact(r.b)}});
    }
    return out;
}

Json rowJson(const ProgramMapRow& row) {
    return {{"used", row.used != 0}, {"program", row.program}, {"volume", row.volume},
            {"pan", row.pan},        {"reverb", row.reverb},   {"chorus", row.chorus}};
}

Json notesJson(const std::vector<std::uint8_t>& notes) {
    Json out = Json::array();
    for (const std::uint8_t n : notes) {
        out.push_back(n);
    }
    return out;
}

Json bytesJson(const BytesDifference& d) {
    return {{"field", d.field}, {"a", hexCompact(d.a)}, {"b", hexCompact(d.b)}};
}

} // namespace

nlohmann::ordered_json configurationDiffJson(const ConfigurationDiff& diff) {
    Json json;
    json["equal"] = diff.equal();
    Json sockets = Json::array();
    for (const SocketDifference& s : diff.sockets) {
        sockets.push_back({
            {"socket", s.socket + 1},
            {"name", socketName(s.socket)},
            {"a",
             {{"kind", static_cast<int>(s.kindA)},
              {"kindName", std::string(kindName(s.kindA))},
              {"description", text8ToUtf8(s.descriptionA)}}},
            {"b",
             {{"kind", static_cast<int>(s.kindB)},
              {"kindName", std::string(kindName(s.kindB))},
              {"description", text8ToUtf8(s.descriptionB)}}},
            {"bytes", runsJson(s.bytes)},
        });
    }
    json["sockets"] = sockets;
    Json rows = Json::array();
    for (const ProgramMapRowDifference& r : diff.programMap) {
        rows.push_back({{"channel", r.channel + 1}, {"a", rowJson(r.a)}, {"b", rowJson(r.b)}});
    }
    json["programMap"] = rows;
    json["additionalData"] = diff.additionalData ? Json{{"a", hexCompact(diff.additionalData->a)},
                                                        {"b", hexCompact(diff.additionalData->b)}}
                                                 : Json(nullptr);
    Json textsJson = Json::array();
    for (const TextDifference& t : diff.texts) {
        textsJson.push_back({{"field", t.field}, {"a", text8ToUtf8(t.a)}, {"b", text8ToUtf8(t.b)}});
    }
    json["texts"] = textsJson;
    Json blocks = Json::array();
    for (const UserSequenceBlockDifference& u : diff.userSequenceBlocks) {
        blocks.push_back(
            {{"block", u.block},
             {"a",
              {{"inUse", u.inUseA}, {"inUseWord", u.inUseWordA}, {"notes", notesJson(u.notesA)}}},
             {"b",
              {{"inUse", u.inUseB}, {"inUseWord", u.inUseWordB}, {"notes", notesJson(u.notesB)}}},
             {"bytes", runsJson(u.bytes)}});
    }
    json["userSequenceBlocks"] = blocks;
    Json others = Json::array();
    for (const BytesDifference& f : diff.otherFields) {
        others.push_back(bytesJson(f));
    }
    json["otherFields"] = others;
    return json;
}

} // namespace trimbelo
