#include "mainwindow/BlentApplication.h"

#include "DataFolders.h"
#include "MidiPorts.h"
#include "PortsBoxAccess.h"
#include "SettingsQt.h"
#include "common/Format.h"
#include "common/Texts.h"
#include "device/BoxConnection.h"
#include "device/Clock.h"
#include "help/HelpWindow.h"
#include "mainwindow/AfterFirstPaint.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/DevicePorts.h"
#include "mainwindow/FoundBoxPorts.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Splash.h"
#include "monitor/MidiMonitor.h"
#include "monitor/MonitoredSink.h"
#include "monitor/MonitoredTransport.h"
#include "shared/QtFileChooser.h"
#include "shared/QtPrompter.h"
#include "shared/SingleInstance.h"
#include "shared/StderrPrompter.h"
#include "shared/UiText.h"

#if TRIMBELO_HAVE_BUILTIN_SYNTH
#include "DeferredSynth.h"
#include "ModuleSynth.h"
#include "mainwindow/SynthStartUp.h"
#include "settings/SynthSettings.h"
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>

#include <cstdio>

#include <memory>
#include <utility>

// The resources live in this static library; outside any namespace, as the macro needs.
static void initBlentResources() {
    Q_INIT_RESOURCE(blent);
}

namespace trimbelo::gui {

int runBlent(QApplication& app) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    initBlentResources();
    QApplication::setOrganizationName(QStringLiteral("Dravelle"));
    QApplication::setApplicationName(QStringLiteral("Blent"));
    QApplication::setApplicationVersion(QStringLiteral(TRIMBELO_VERSION));

    std::unique_ptr<HelpWindow> help;
    QWidget* helpBeside = nullptr; // the main window, once there is one
    const auto openHelp = [&help, &helpBeside](const std::string& topic) {
        if (!help) {
            help = std::make_unique<HelpWindow>();
        }
        // Opened on the main window's screen, beside it, at a size that fits with its frame
        // (taken to be as wide as the main window's).
        if (!help->isVisible() && helpBeside != nullptr && helpBeside->screen() != nullptr) {
            const QRect outer = helpBeside->frameGeometry();
            const QRect inner = helpBeside->geometry();
            const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                                 outer.right() - inner.right(), outer.bottom() - inner.bottom());
            const QRect placed = helpWindowPlace(helpBeside->screen()->availableGeometry(), outer,
                                                 help->size(), frame, help->minimumSizeHint());
            // The size is the window's inside; move() places its frame.
            help->resize(placed.size());
            help->move(placed.topLeft() - QPoint(frame.left(), frame.top()));
        }
        help->showTopic(fromUtf8(topic));
        help->show();
        help->raise();
        help->activateWindow();
    };
    // Only the card operations' messages carry a Help button; their page explains each.
    QtPrompter boxes(nullptr, [&openHelp](const std::string& topic) {
        openHelp(topic.empty() ? std::string("card-messages.html") : topic);
    });
    StderrPrompter unattended;
    const bool toStderr = qEnvironmentVariable("BLENT_MESSAGES") == QLatin1String("stderr");
    Prompter& direct = toStderr ? static_cast<Prompter&>(unattended) : boxes;
    SingleInstance instance(ui(texts::kAppTitle));
    const auto setIcon = [] {
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/blent.png")));
    };
    if (!instance.acquire()) {
        setIcon();
        showError(direct, std::string(texts::kAnotherInstance), std::string(texts::kAppTitle));
        return 0;
    }

    const CommandLine args = parseCommandLine(app.arguments().mid(1));
    Splash splash;
    SplashClosingPrompter prompter(direct, splash);

    QtSettingsStore settings;
    midi::MidiPorts::Options options;
    options.api = midi::parseApi(args.midiApi);
    options.virtualCardPath = (userDataFolder() / "virtual-card.bin").string();
    options.debugInfo = args.debugInfo;
#if TRIMBELO_HAVE_BUILTIN_SYNTH
    // Made before the ports, which use it while they live. Each start reads the settings
    // afresh and, under JACK MIDI, tries JACK's audio first; only a running server is
    // asked, since FluidSynth would start one (seconds, and a sound card it may not find).
    // The start-up's start waits for the window (SynthStartUp).
    const midi::MidiPorts* portsOfSynth = nullptr;
    // FluidSynth comes from its module at the first start, on the start's worker.
    audio::ModuleSynth synth;
    audio::DeferredSynth deferredSynth(synth, [&settings, &portsOfSynth] {
        const bool jack = portsOfSynth != nullptr && portsOfSynth->api() == midi::MidiApi::Jack &&
                          midi::jackServerRunning();
        return audio::BuiltInSynthOptions::from(SynthSettings::load(settings), jack);
    });
    options.auditionSynth = &deferredSynth;
#endif
    midi::MidiPorts midiPorts(settings, prompter, options);
#if TRIMBELO_HAVE_BUILTIN_SYNTH
    portsOfSynth = &midiPorts;
#endif
    MidiPortsDevices ports(midiPorts);
    SteadyClock clock;
    MidiMonitor monitor(clock);
    MonitoredTransport monitoredBox(midiPorts, monitor);
    MonitoredSink monitoredAudition(midiPorts.auditionSink(), monitor);
    BoxConnection box(monitoredBox, clock);
    midi::PortsBoxAccess boxAccess(midiPorts);
    QtFileChooser chooser(nullptr);
    MainWindowServices services;
    services.prompter = &prompter;
    services.fileChooser = &chooser;
    services.settings = &settings;
    services.debugInfo = args.debugInfo;
    services.openHelp = openHelp;
    services.ports = &ports;
    services.box = &box;
    services.boxAccess = &boxAccess;
    MidiFoundBoxPorts boxFinder(midiPorts, options.clientName);
    services.boxFinder = &boxFinder;
    services.auditionSink = &monitoredAudition;
    services.monitor = &monitor;
    MainWindow window(services);
    // Not needed before the window is on the screen: the splash (whose picture would be the
    // first text drawn, and so pay for the fonts) still covers the set-up after the first
    // paint, and the icon (whose image reader would look for plugins) follows the window.
    // A window set up without a paint (started minimised) has them when its set-up ends.
    bool windowOnScreen = false;
    const auto afterWindow = [&splash, &windowOnScreen, setIcon] {
        if (!std::exchange(windowOnScreen, true)) {
            setIcon();
            splash.start();
        }
    };
    afterFirstPaint(window, afterWindow);
    QObject::connect(&window, &MainWindow::setUpFinished, &window, afterWindow);
    helpBeside = &window;
    boxes.setOwner(&window);
    chooser.setOwner(&window);
#if TRIMBELO_HAVE_BUILTIN_SYNTH
    SynthStartUp synthStartUp(deferredSynth, window, midiPorts, settings, prompter);
#endif
    QObject::connect(&window, &MainWindow::setUpFinished, &splash, &Splash::ready);
    QObject::connect(
        &window, &MainWindow::setUpFinished, &window,
        [&] {
            for (const auto& a : args.unknown) {
                showError(prompter, formatText(texts::kUnknownArgument, a),
                          std::string(texts::kAppTitle));
            }
            if (!args.fileToOpen.empty()) {
                window.openFile(args.fileToOpen);
            }
            // For start-up timing: report and end once set up.
            if (qEnvironmentVariableIsSet("BLENT_QUIT_AFTER_SETUP")) {
                std::fprintf(stderr, "set-up finished after %lld ms\n",
                             static_cast<long long>(sinceStart.elapsed()));
                QApplication::quit();
            }
        },
        Qt::QueuedConnection);
    window.show();
    return app.exec();
}

} // namespace trimbelo::gui
