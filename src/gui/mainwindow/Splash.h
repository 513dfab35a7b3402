#pragma once

#include "common/Prompter.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QSplashScreen;

namespace trimbelo::gui {

// The splash screen while the program starts: up for at least minimumMs, then closed at
// the first tick (every tickMs) after the main window is ready; closed at once before a
// start-up error is shown, and never shown again once closed.
class Splash : public QObject {
    Q_OBJECT
public:
    explicit Splash(int minimumMs = 2000, int tickMs = 500, QObject* parent = nullptr);
    ~Splash() override;

    void start();
    bool isShowing() const;

public Q_SLOTS:
    // SplashReadyMessage.
    void ready();
    // SplashCloseMessage.
    void closeNow();

Q_SIGNALS:
    void closed();

private:
    void tick();
    void finish();

    std::unique_ptr<QSplashScreen> screen_;
    QTimer minimum_;
    QTimer ticks_;
    bool ready_ = false;
    bool closed_ = false;
};

// Closes the splash before any message is shown, so that the message is not hidden
// behind it (SplashCloseMessage).
class SplashClosingPrompter : public Prompter {
public:
    SplashClosingPrompter(Prompter& inner, Splash& splash) : inner_(inner), splash_(splash) {}
    MessageAnswer show(const Message& message) override;

private:
    Prompter& inner_;
    Splash& splash_;
};

} // namespace trimbelo::gui
