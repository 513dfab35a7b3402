#include "device/BoxAccess.h"

#include "common/Texts.h"
#include "device/CardOperations.h"

namespace trimbelo {

namespace {

Message plainMessage(const std::string& text, MessageIcon icon) {
    Message m;
    m.text = text;
    m.caption = std::string(texts::kAppTitle);
    m.icon = icon;
    m.buttons = MessageButtons::Ok;
    m.defaultButton = MessageAnswer::Ok;
    return m;
}

} // namespace

Result runAccessedTransfer(BoxAccess* access, const std::function<Result()>& transfer) {
    if (access == nullptr) {
        return transfer();
    }
    struct Around {
        BoxAccess& access;
        explicit Around(BoxAccess& a) : access(a) { access.transferStarts(); }
        ~Around() { access.transferEnds(); }
        Around(const Around&) = delete;
        Around& operator=(const Around&) = delete;
    } around(*access);
    return transfer();
}

HeldBox::HeldBox(BoxAccess& access, Prompter& prompter, bool tellReadOnlyOnce)
    : access_(access), prompter_(prompter), tellReadOnly_(tellReadOnlyOnce) {}

void HeldBox::error(const std::string& text) {
    prompter_.show(plainMessage(text, MessageIcon::Error));
}

Result HeldBox::run(const std::function<Result()>& operation, CardOperations* operations) {
    if (const auto refused = access_.begin()) {
        error(*refused);
        return Result::Failed;
    }
    if (tellReadOnly_) {
        if (const auto notice = access_.readOnlyNotice()) {
            tellReadOnly_ = false;
            prompter_.show(plainMessage(*notice, MessageIcon::Warning));
        }
    }
    // Inside the operation only the order matters (no success line before the change is
    // kept); the reason is told once, below, with whatever else is left unkept.
    if (operations != nullptr) {
        operations->setCommit([this] { return !access_.commit(); });
    }
    Result result = operation();
    if (operations != nullptr) {
        operations->setCommit({});
    }
    if (const auto unkept = access_.commit()) {
        error(*unkept);
        result = Result::Failed;
    }
    access_.end();
    return result;
}

} // namespace trimbelo
