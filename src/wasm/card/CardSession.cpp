#include "CardSession.h"

#include "JsCalls.h"
#include "common/Format.h"
#include "common/RegularFile.h"
#include "common/Texts.h"
#include "device/BoxRequests.h"
#include "device/CardSize.h"
#include "device/CardStateName.h"
#include "device/FindDialogue.h"
#include "document/ConfigurationCodec.h"
#include "document/ConfigurationDocument.h"

#include <cstdio>
#include <fstream>

namespace trimbelo::wasm {

CardSession::CardSession(int id)
    : id_(id), backupPath_("/card-" + std::to_string(id) + ".backup"), transport_(id), clock_(id),
      box_(transport_, clock_), prompter_(id), operations_(box_, prompter_) {
    operations_.setProgress([this](TransferPhase phase, int block, int blocks) {
        const std::string text = formatText(transferProgressPattern(phase), block, blocks);
        js::progress(id_, static_cast<int>(phase), block, blocks, text.c_str());
    });
}

Result CardSession::run(CardCommand command, std::span<const std::uint8_t> input) {
    output_.clear();
    switch (command) {
    case CardCommand::Write:
        return write(input);
    case CardCommand::Read:
        return read();
    case CardCommand::Backup:
        return backup();
    case CardCommand::Restore:
        return restore(input);
    case CardCommand::Format:
        return operations_.formatCard(prompter_);
    case CardCommand::Erase:
        return operations_.eraseCard();
    case CardCommand::ToggleWriteProtect:
        return operations_.toggleWriteProtect();
    case CardCommand::ToggleCopyProtect:
        return operations_.toggleCopyProtect();
    case CardCommand::Status:
        return status();
    }
    return Result::NothingDone;
}

Result CardSession::write(std::span<const std::uint8_t> input) {
    DecodedConfiguration decoded = decodeConfiguration(input);
    if (!decoded.ok()) {
        return Result::NotConfigurationFile; // the page's document gives its own bytes
    }
    return operations_.writeConfigurationToCard(*decoded.document);
}

Result CardSession::read() {
    // The page's document is replaced (and its sockets described) by card-api.js, only
    // when this succeeds.
    ConfigurationDocument doc;
    newConfiguration(doc);
    const Result r = operations_.readConfigurationFromCard(doc);
    if (r == Result::Success) {
        output_ = serializeConfiguration(doc);
    }
    return r;
}

Result CardSession::backup() {
    const Result r = operations_.backupCard(backupPath_);
    if (r == Result::Success) {
        FileContents file = readRegularFile(backupPath_);
        output_ = std::move(file.bytes);
    }
    std::remove(backupPath_.c_str());
    return r;
}

Result CardSession::restore(std::span<const std::uint8_t> input) {
    {
        std::ofstream file(backupPath_, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(input.data()),
                   static_cast<std::streamsize>(input.size()));
    }
    const Result r = operations_.restoreCard(backupPath_);
    std::remove(backupPath_.c_str());
    return r;
}

Result CardSession::status() {
    StatusRecord s;
    if (queryStatus(box_, s) != Result::Success) {
        prompter_.show(cardMessage(texts::kUnableToCommunicate, MessageIcon::Error,
                                   MessageButtons::Ok, MessageAnswer::Ok));
        return Result::Failed;
    }
    // Words of the core only: none needs quoting.
    const auto flag = [](std::uint8_t bit) { return std::string(bit != 0 ? "true" : "false"); };
    const std::string json = "{\"firmware\": \"" + firmwareText(s) + "\", \"cardSize\": \"" +
                             std::string(cardSizeText(s)) + "\", \"cardState\": \"" +
                             std::string(cardStateName(s.cardState)) +
                             "\", \"writeProtected\": " + flag(s.writeProtected) +
                             ", \"copyProtected\": " + flag(s.copyProtected) + "}";
    output_.assign(json.begin(), json.end());
    return Result::Success;
}

} // namespace trimbelo::wasm
