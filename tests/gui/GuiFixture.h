#pragma once

#include "RecordingPrompter.h"
#include "dialogs/AboutDialog.h"
#include "mainwindow/Commands.h"
#include "mainwindow/DevicePorts.h"
#include "mainwindow/MainWindow.h"
#include "settings/MemorySettingsStore.h"

#include <QComboBox>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace trimbelo::testing {

// Device ports that count what the main window asks of them: two real devices each way
// and the virtual box, with the select rules of the real ports. A test changes lists and
// calls changed (from any thread) as the port watcher would.
struct FakeDevicePorts : gui::DevicePorts {
    midi::DeviceLists lists = midi::DeviceLists::of({"In A", "In B"}, {"Out A", "Out B"});
    midi::ChosenDevices chosen;
    midi::ChosenNames names;
    std::function<void()> changed;
    bool reopens = true; // whether a device that came back opens
    int opens = 0;
    int closes = 0;
    int shutdowns = 0;
    Result buildResult = Result::Success;
    std::function<void()> onInit; // when the window starts its devices

    Result initPorts() override {
        if (onInit) {
            onInit();
        }
        return Result::Success;
    }
    Result buildDeviceMenus() override {
        midi::rememberNames(names, lists, chosen);
        return buildResult;
    }
    std::vector<std::string> missingDevices() const override {
        return midi::missingNames(chosen, names);
    }
    midi::DeviceMenus menus() const override {
        midi::DeviceMenus m = midi::deviceMenus(lists, chosen);
        midi::addMissingEntries(m, chosen, names);
        return m;
    }
    void watchPorts(std::function<void()> c) override { changed = std::move(c); }
    std::vector<midi::RoleChange> followDevices() override {
        midi::FollowedDevices f = midi::followDevices(lists, chosen, names);
        chosen = f.chosen;
        names = f.names;
        for (midi::RoleChange& c : f.changes) {
            c.opened = c.change == midi::DeviceChange::Back && reopens;
        }
        return f.changes;
    }
    void openAllPorts() override { ++opens; }
    void closeAllPorts() override { ++closes; }
    Result selectInputDevice(std::uint32_t i) override {
        chosen.input = i;
        midi::rememberNames(names, lists, chosen);
        return Result::Success;
    }
    Result selectOutputDevice(std::uint32_t i) override {
        if (i == chosen.audition) {
            return Result::Failed;
        }
        chosen.output = i;
        return Result::Success;
    }
    Result selectAuditionDevice(std::uint32_t v) override {
        if (v == chosen.output) {
            return Result::Failed;
        }
        chosen.audition = v;
        return Result::Success;
    }
    void shutdownPorts() override { ++shutdowns; }
};

// A recording prompter that can also act when a message is shown.
struct HookedPrompter : RecordingPrompter {
    std::function<void(const Message&)> hook;
    MessageAnswer show(const Message& message) override {
        if (hook) {
            hook(message);
        }
        return RecordingPrompter::show(message);
    }
};

// The About box asks the box in the background: waits until its fields are filled.
inline void waitForAboutStatus(QDialog& d) {
    if (auto* about = qobject_cast<gui::AboutDialog*>(&d)) {
        QVERIFY(QTest::qWaitFor([about] { return about->statusShown(); }, 10000));
    }
}

// A main window on fakes: a recording prompter, a file chooser that answers from fixed
// values and an in-memory settings store. Set up as after its first showing.
struct GuiFixture {
    HookedPrompter prompter;
    FakeFileChooser chooser;
    MemorySettingsStore settings;
    FakeDevicePorts ports;
    gui::DevicePorts* realPorts = nullptr; // used instead of the fake when set
    BoxConnection* box = nullptr;
    BoxAccess* boxAccess = nullptr;
    MidiSink* auditionSink = nullptr;
    MidiMonitor* monitor = nullptr;
    std::function<std::optional<std::string>()> chooseMonitorFile;
    std::function<int(QDialog&)> runDialog;
    std::function<std::optional<std::string>(const std::string&)> chooseSoundFont;
    std::filesystem::path exampleFolder; // empty: the built examples
#ifdef BLENT_PRINT_MODULE
    std::filesystem::path printModule = BLENT_PRINT_MODULE; // the built one
#else
    std::filesystem::path printModule;
#endif
    gui::FoundBoxPorts* boxFinder = nullptr;
    std::function<std::optional<std::string>(bool)> chooseBackupFile;
    std::function<void(gui::MainWindow&)> beforeShow; // between making and showing it
    std::vector<std::string> helpOpened;              // the topics of every help asked for
    std::unique_ptr<gui::MainWindow> window;

    void start() {
        gui::MainWindowServices services;
        services.prompter = &prompter;
        services.fileChooser = &chooser;
        services.settings = &settings;
        services.ports = realPorts != nullptr ? realPorts : &ports;
        services.box = box;
        services.boxAccess = boxAccess;
        services.auditionSink = auditionSink;
        services.monitor = monitor;
        services.chooseMonitorFile = chooseMonitorFile;
        services.runDialog = runDialog;
        services.chooseSoundFont = chooseSoundFont;
        services.exampleFolder = exampleFolder;
        services.printModule = printModule;
        services.boxFinder = boxFinder;
        services.chooseBackupFile = chooseBackupFile;
        services.openHelp = [this](const std::string& topic) { helpOpened.push_back(topic); };
        window = std::make_unique<gui::MainWindow>(services);
        if (beforeShow) {
            beforeShow(*window);
        }
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(window->isSetUp(), 5000);
    }

    template <typename T> T* find(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    QComboBox* functionList() const {
        return find<QComboBox>("functionList");
    }

    // The user picks a kind in the function list.
    void chooseKind(const QString& text) {
        QComboBox* list = functionList();
        const int index = list->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }

    void command(int number) {
        window->runCommand(number);
    }
};

} // namespace trimbelo::testing
