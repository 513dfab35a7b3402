#include "CardCommand.h"

#include "BoxSession.h"
#include "common/Format.h"
#include "common/Prompter.h"
#include "device/BoxAccess.h"
#include "device/CardOperations.h"

#include <ostream>

namespace trimbelo::cli {

namespace {

// Block n of m on one terminal line, ended before any message is printed.
class ProgressLine : public Prompter {
public:
    ProgressLine(Prompter& inner, std::ostream& err, std::string_view pattern)
        : inner_(inner), err_(err), pattern_(pattern) {}
    ~ProgressLine() override { finish(); }

    MessageAnswer show(const Message& message) override {
        finish();
        return inner_.show(message);
    }

    void progress(int block, int blocks) {
        err_ << '\r' << formatText(pattern_, block, blocks);
        err_.flush();
        open_ = true;
    }

    void finish() {
        if (open_) {
            err_ << '\n';
            err_.flush();
            open_ = false;
        }
    }

private:
    Prompter& inner_;
    std::ostream& err_;
    std::string_view pattern_;
    bool open_ = false;
};

} // namespace

int runCardOperation(CommandContext& context, std::string_view progressPattern,
                     const std::function<Result(CardOperations&)>& operation) {
    return runCardOperation(context, context.prompter, progressPattern, operation);
}

int runCardOperation(CommandContext& context, Prompter& messages, std::string_view progressPattern,
                     const std::function<Result(CardOperations&)>& operation) {
    ProgressLine prompter(messages, context.err, progressPattern);
    auto session = BoxSession::open(context.options, prompter, context.err);
    if (!session) {
        return kExitFailure;
    }
    CardOperations operations(session->connection(), prompter);
    if (context.errorsToTerminal && !progressPattern.empty()) {
        operations.setProgress(
            [&prompter](int block, int blocks) { prompter.progress(block, blocks); });
    }
    HeldBox box(session->access(), prompter, false);
    const Result result = box.run([&] { return operation(operations); }, &operations);
    prompter.finish();
    session->close();
    return isFailure(result) ? kExitFailure : kExitSuccess;
}

} // namespace trimbelo::cli
