#pragma once

#include "Collector.h"
#include "MidiInputPort.h"
#include "MidiOutputPort.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace trimbelo::integration {

using Bytes = Collector::Bytes;

// A sender that writes into the link's input and a receiver on its output: virtual ports
// of two clients named after the test, so that tests never meet.
struct LinkPeers {
    explicit LinkPeers(const std::string& tag)
        : senderName("cit-send-" + tag + "-" + std::to_string(::getpid())),
          receiverName("cit-recv-" + tag + "-" + std::to_string(::getpid())),
          sender(midi::MidiApi::Jack, senderName), receiver(midi::MidiApi::Jack, receiverName) {
        opened = sender.openVirtual("out") && receiver.openVirtual("in", got.receiver());
    }
    std::string senderPort() const { return senderName + ":out"; }
    std::string receiverPort() const { return receiverName + ":in"; }

    std::string senderName;
    std::string receiverName;
    midi::MidiOutputPort sender;
    Collector got;
    midi::MidiInputPort receiver;
    bool opened = false;
};

// A stream of every kind of message the link carries: note-ons, controllers, pitch bend,
// program and pressure changes, clock and active sensing, and a 43-byte System Exclusive
// message (a 16-byte memory write of the box), seq making each round's values its own.
std::vector<Bytes> mixedStream(int rounds);

} // namespace trimbelo::integration
