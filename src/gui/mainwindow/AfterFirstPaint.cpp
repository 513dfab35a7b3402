#include "mainwindow/AfterFirstPaint.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace trimbelo::gui {

namespace {

// Sees the paint event before the widget does, so that the task is queued first.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& widget, std::function<void()> task)
        : QObject(&widget), task_(std::move(task)) {
        widget.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Paint && task_) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(parent(), std::exchange(task_, nullptr),
                                      Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> task_;
};

} // namespace

void afterFirstPaint(QWidget& widget, std::function<void()> task) {
    new FirstPaintWatch(widget, std::move(task));
}

} // namespace trimbelo::gui
