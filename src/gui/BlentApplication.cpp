#include "BlentApplication.h"

#include "CommandLine.h"
#include "MainWindow.h"
#include "QtFileChooser.h"
#include "QtPrompter.h"
#include "SettingsQt.h"
#include "SingleInstance.h"
#include "Splash.h"
#include "UiText.h"
#include "common/Format.h"
#include "common/Texts.h"

#include <QApplication>
#include <QTimer>

// The resources live in this static library; outside any namespace, as the macro needs.
static void initBlentResources() {
    Q_INIT_RESOURCE(blent);
}

namespace trimbelo::gui {

int runBlent(QApplication& app) {
    initBlentResources();
    QApplication::setOrganizationName(QStringLiteral("Dravelle"));
    QApplication::setApplicationName(QStringLiteral("Blent"));
    QApplication::setApplicationVersion(QStringLiteral(TRIMBELO_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/blent.png")));

    QtPrompter prompter(nullptr, {});
    SingleInstance instance(ui(texts::kAppTitle));
    if (!instance.acquire()) {
        showError(prompter, std::string(texts::kAnotherInstance), std::string(texts::kAppTitle));
        return 0;
    }

    const CommandLine args = parseCommandLine(app.arguments().mid(1));
    Splash splash;
    splash.start();

    QtSettingsStore settings;
    QtFileChooser chooser(nullptr);
    MainWindowServices services;
    services.prompter = &prompter;
    services.fileChooser = &chooser;
    services.settings = &settings;
    services.debugInfo = args.debugInfo;
    MainWindow window(services);
    prompter.setOwner(&window);
    chooser.setOwner(&window);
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
        },
        Qt::QueuedConnection);
    window.show();
    return app.exec();
}

} // namespace trimbelo::gui
