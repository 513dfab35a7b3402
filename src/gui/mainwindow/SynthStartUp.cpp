/*
 * Ties the synthesiser's held start to the window: the constructor registers the result callback,
 * then has setUpFinished release the start. A failed start is queued to the window's thread, where
 * failed() first checks that it still matters. Both connections go through the window, but they
 * capture this.
 */
#include "mainwindow/SynthStartUp.h"

#if TRIMBELO_HAVE_BUILTIN_SYNTH

#include "MidiPorts.h"
#include "device/DeviceChoice.h"
#include "mainwindow/Commands.h"
#include "mainwindow/MainWindow.h"
#include "settings/DeviceSettings.h"

namespace trimbelo::gui {

SynthStartUp::SynthStartUp(audio::DeferredSynth& synth, MainWindow& window,
                           const midi::MidiPorts& ports, const SettingsStore& settings,
                           Prompter& prompter)
    : synth_(synth), window_(window), ports_(ports), settings_(settings), prompter_(prompter),
      firstStart_(!DeviceSettings::hasStoredAuditionDevice(settings)) {
    synth_.onStarted([this](bool running) {
        if (!running) {
            // Dropped with the window, should it go first.
            QMetaObject::invokeMethod(
                &window_, [this] { failed(); }, Qt::QueuedConnection);
        }
    });
    QObject::connect(
        &window_, &MainWindow::setUpFinished, &window_, [this] { synth_.release(); },
        Qt::QueuedConnection);
}

SynthStartUp::~SynthStartUp() {
    // The wait comes first because the callback captures this; it is taken off once no start can
    // still be running.
    synth_.waitForStart();
    synth_.onStarted({});
}

void SynthStartUp::failed() {
    if (ports_.chosen().audition != kBuiltInSynthDevice || synth_.isRunning()) {
        return; // chosen otherwise meanwhile, or started again
    }
    // firstStart_ was read in the constructor, so settings stored since then do not change this
    // branch.
    if (firstStart_) {
        window_.runCommand(command::kNoAuditionDevice);
        return;
    }
    prompter_.show(DeviceChoice(true).openFailure(DeviceRole::Audition, kBuiltInSynthDevice, true,
                                                  synth_.failureText()));
}

} // namespace trimbelo::gui

#endif
