#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace trimbelo::gui {

// Runs task on a thread of pool and gives its result as a future; a QFutureWatcher tells the
// GUI thread when it is there, so that nothing on the GUI thread waits for it.
template <typename T> QFuture<T> runInBackground(QThreadPool& pool, std::function<T()> task) {
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    pool.start([promise, task = std::move(task)] {
        try {
            promise->addResult(task());
        } catch (...) {
            // Rethrown by result() on the thread that takes it.
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

} // namespace trimbelo::gui
