/*
 * Carries a call over to the thread of a given object and brings a message's answer back.
 */
#include "mainwindow/GuiThreadPrompter.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <functional>

namespace trimbelo::gui {

void runOnGuiThread(QObject* context, const std::function<void()>& f) {
    // A blocking queued call to the current thread would deadlock.
    if (QThread::currentThread() == context->thread()) {
        f();
        return;
    }
    QMetaObject::invokeMethod(context, f, Qt::BlockingQueuedConnection);
}

MessageAnswer GuiThreadPrompter::show(const Message& message) {
    MessageAnswer answer = message.defaultButton;
    // The captured references stay valid because the call blocks.
    runOnGuiThread(context_, [&] { answer = inner_.show(message); });
    return answer;
}

} // namespace trimbelo::gui
