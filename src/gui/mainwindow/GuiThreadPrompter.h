#pragma once

#include "common/Prompter.h"

#include <functional>

class QObject;

namespace trimbelo::gui {

// A prompter that may be called from a worker thread: every message is shown by the inner
// prompter on the GUI thread (the thread of context), and the worker waits for the answer.
class GuiThreadPrompter : public Prompter {
public:
    GuiThreadPrompter(Prompter& inner, QObject* context) : inner_(inner), context_(context) {}
    MessageAnswer show(const Message& message) override;

private:
    Prompter& inner_;
    QObject* context_;
};

// Runs f on the thread of context and waits for it; at once when already there.
void runOnGuiThread(QObject* context, const std::function<void()>& f);

} // namespace trimbelo::gui
