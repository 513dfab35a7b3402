#include "VirtualBoxModel.h"

#include "PageTime.h"
#include "WasmBytes.h"

#include <emscripten/bind.h>

namespace trimbelo::wasm {

using emscripten::val;

val VirtualBoxModel::respond(const val& message, double at) {
    val replies = val::array();
    for (const ScheduledReply& reply :
         responder_.respond(bytesFromJs(message), fromPageMilliseconds(at))) {
        val entry = val::object();
        entry.set("at", toPageMilliseconds(reply.at));
        entry.set("bytes", bytesToJs(reply.message));
        replies.call<void>("push", entry);
    }
    return replies;
}

bool VirtualBoxModel::insertCard(const val& memory) {
    return responder_.insertCard(bytesFromJs(memory));
}

val VirtualBoxModel::cardMemory() const {
    return bytesToJs(responder_.cardMemory());
}

void VirtualBoxModel::setCardCondition(const std::string& condition) {
    responder_.setCardCondition(condition == "Reading"      ? CardCondition::Reading
                                : condition == "Unreadable" ? CardCondition::Unreadable
                                                            : CardCondition::Ready);
}

void VirtualBoxModel::setFirmware(int major, int minor) {
    responder_.setFirmware(static_cast<std::uint8_t>(major), static_cast<std::uint8_t>(minor));
}

void VirtualBoxModel::setFaults(const val& faults) {
    const auto count = [&faults](const char* name) {
        const val v = faults[name];
        return v.isNumber() ? v.as<int>() : 0;
    };
    VirtualBoxFaults f;
    f.dropEvery = count("dropEvery");
    f.lateEvery = count("lateEvery");
    if (faults["lateDelay"].isNumber()) {
        f.lateDelay = std::chrono::milliseconds(count("lateDelay"));
    }
    f.duplicateEvery = count("duplicateEvery");
    f.wrongIdEvery = count("wrongIdEvery");
    f.wrongCountEvery = count("wrongCountEvery");
    f.corruptReplyEvery = count("corruptReplyEvery");
    const val corruption = faults["corruption"];
    if (corruption.isString()) {
        const std::string how = corruption.as<std::string>();
        f.corruption = how == "Identification" ? ReplyCorruption::Identification
                       : how == "Length"       ? ReplyCorruption::Length
                                               : ReplyCorruption::Nibble;
    }
    f.cardRemovedAtTransfer = count("cardRemovedAtTransfer");
    f.cardStopsAtTransfer = count("cardStopsAtTransfer");
    if (faults["wrongByteAt"].isNumber()) {
        f.wrongByteAt = static_cast<std::uint16_t>(count("wrongByteAt"));
    }
    f.wireModel = faults["wireModel"].isTrue();
    responder_.setFaults(f);
}

EMSCRIPTEN_BINDINGS(trimbelo_virtual_box) {
    emscripten::class_<VirtualBoxModel>("VirtualBox")
        .constructor<int>()
        .function("respond", &VirtualBoxModel::respond)
        .function("insertCard", &VirtualBoxModel::insertCard)
        .function("insertCardBack", &VirtualBoxModel::insertCardBack)
        .function("removeCard", &VirtualBoxModel::removeCard)
        .function("hasCard", &VirtualBoxModel::hasCard)
        .function("cardMemory", &VirtualBoxModel::cardMemory)
        .function("setCardCondition", &VirtualBoxModel::setCardCondition)
        .function("setFirmware", &VirtualBoxModel::setFirmware)
        .function("setFaults", &VirtualBoxModel::setFaults)
        .function("requestsReceived", &VirtualBoxModel::requestsReceived)
        .function("lastSelectedConfiguration", &VirtualBoxModel::lastSelectedConfiguration);
}

} // namespace trimbelo::wasm
