#include "mainwindow/Splash.h"

#include "widgets/Artwork.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplashScreen>

namespace trimbelo::gui {

Splash::Splash(int minimumMs, int tickMs, QObject* parent) : QObject(parent) {
    minimum_.setSingleShot(true);
    minimum_.setInterval(minimumMs);
    ticks_.setInterval(tickMs);
    connect(&minimum_, &QTimer::timeout, this, [this] { ticks_.start(); });
    connect(&ticks_, &QTimer::timeout, this, &Splash::tick);
}

Splash::~Splash() = default;

void Splash::start() {
    if (screen_ || closed_) {
        return;
    }
    const qreal ratio = qGuiApp->devicePixelRatio();
    screen_ = std::make_unique<QSplashScreen>(splashPicture(ratio), Qt::WindowStaysOnTopHint);
    screen_->setObjectName("splash");
    screen_->show();
    minimum_.start();
}

bool Splash::isShowing() const {
    return screen_ && screen_->isVisible();
}

void Splash::ready() {
    ready_ = true;
}

void Splash::closeNow() {
    ready_ = true;
    finish();
}

void Splash::tick() {
    if (ready_) {
        finish();
    }
}

void Splash::finish() {
    closed_ = true;
    minimum_.stop();
    ticks_.stop();
    if (screen_) {
        screen_->close();
        screen_.reset();
        Q_EMIT closed();
    }
}

MessageAnswer SplashClosingPrompter::show(const Message& message) {
    splash_.closeNow(); // also one not shown yet, which then stays away
    return inner_.show(message);
}

} // namespace trimbelo::gui
