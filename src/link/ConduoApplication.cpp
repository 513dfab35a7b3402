#include "ConduoApplication.h"

#include "ConduoCommandLine.h"
#include "ConduoSettings.h"
#include "ConduoWindow.h"
#include "Link.h"
#include "PipeWireProps.h"

#include "SettingsQt.h"
#include "common/Texts.h"
#include "shared/QtPrompter.h"
#include "shared/SingleInstance.h"
#include "shared/StderrPrompter.h"
#include "shared/UiText.h"

#include <QApplication>

namespace trimbelo::link {

void askForConduoClientProps() {
    midi::addPipeWireProps(midi::kFollowTheQuantum);
    midi::addPipeWireProps(midi::kMessagesAsTheyCame);
}

int runConduo(QApplication& app) {
    QApplication::setOrganizationName(QStringLiteral("Dravelle"));
    QApplication::setApplicationName(QStringLiteral("Conduo"));
    const bool testMode = isTestMode(app.arguments().mid(1));

    // Without an owner at first, since the message about another copy comes before there is a
    // window.
    gui::QtPrompter boxes(nullptr, {});
    gui::StderrPrompter unattended;
    // For scripts and tests: every message on stderr, none waiting for a click.
    const bool toStderr = qEnvironmentVariable("CONDUO_MESSAGES") == QLatin1String("stderr");
    Prompter& prompter = toStderr ? static_cast<Prompter&>(unattended) : boxes;

    gui::SingleInstance instance(gui::ui(texts::kConduoTitle));
    // A second copy ends here, before it reads the settings or makes a Link.
    if (!instance.acquire()) {
        showError(prompter, std::string(texts::kConduoAnotherInstance),
                  std::string(texts::kConduoTitle));
        return 0;
    }

    QtSettingsStore store(QStringLiteral("Dravelle"), QStringLiteral("Conduo"));
    const ConduoSettings stored = ConduoSettings::load(store);
    Link::Options options;
    options.api = midi::chooseApi(stored.midiApi ? midi::parseApi(*stored.midiApi)
                                                 : std::optional<midi::MidiApi>());
    options.testMode = testMode;
    // Declared outside the window's block so that it outlives the window, whose destructor still
    // calls it.
    Link link(options);

    ConduoSettings finalChoices = stored;
    {
        ConduoWindowServices services;
        services.devices = &link;
        services.prompter = &prompter;
        services.testMode = testMode;
        services.stored = stored;
        ConduoWindow window(services);
        boxes.setOwner(&window);
        window.start();
        window.show();
        app.exec();
        finalChoices = window.choices();
        // The window is destroyed at the end of this block, and boxes must not keep a pointer to
        // it.
        boxes.setOwner(nullptr);
    }
    finalChoices.save(store);
    return 0;
}

} // namespace trimbelo::link
