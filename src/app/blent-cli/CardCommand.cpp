#include "CardCommand.h"

#include "BoxSession.h"
#include "common/Format.h"
#include "common/Prompter.h"
#include "device/BoxAccess.h"
#include "device/CardOperations.h"
#include "device/CardTransfer.h"

#include <ostream>

namespace trimbelo::cli {

namespace {

// Block n of m on one terminal line, ended before any message is printed.
class ProgressLine : public Prompter {
public:
    ProgressLine(Prompter& inner, std::ostream& err) : inner_(inner), err_(err) {}
    ~ProgressLine() override { finish(); }

    MessageAnswer show(const Message& message) override {
        finish();
        return inner_.show(message);
    }

    void progress(TransferPhase phase, int block, int blocks) {
        // While no line is open the phase is not compared, so the initial value of phase_ never
        // causes a line break.
        if (open_ && phase != phase_) {
            finish(); // the read-back of a write goes on its own line
        }
        phase_ = phase;
        err_ << '\r' << formatText(transferProgressPattern(phase), block, blocks);
        err_.flush();
        open_ = true;
    }

    // Can be called repeatedly: the newline is written only while a line is open, so the
    // destructor adds nothing after an earlier finish().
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
    TransferPhase phase_ = TransferPhase::Writing;
    bool open_ = false;
};

} // namespace

int runCardOperation(CommandContext& context,
                     const std::function<Result(CardOperations&)>& operation) {
    return runCardOperation(context, context.prompter, operation);
}

int runCardOperation(CommandContext& context, Prompter& messages,
                     const std::function<Result(CardOperations&)>& operation) {
    ProgressLine prompter(messages, context.err);
    auto session = BoxSession::open(context.options, prompter, context.err);
    if (!session) {
        return kExitFailure;
    }
    CardOperations operations(session->connection(), prompter);
    if (context.errorsToTerminal) {
        operations.setProgress([&prompter](TransferPhase phase, int block, int blocks) {
            prompter.progress(phase, block, blocks);
        });
    }
    operations.setTransferRunner([&session](const std::function<Result()>& transfer) {
        return runAccessedTransfer(&session->access(), transfer);
    });
    HeldBox box(session->access(), prompter, false);
    const Result result = box.run([&] { return operation(operations); }, &operations);
    prompter.finish();
    session->close();
    return isFailure(result) ? kExitFailure : kExitSuccess;
}

} // namespace trimbelo::cli
