#pragma once

#include "Commands.h"
#include "MainWindow.h"
#include "RecordingPrompter.h"
#include "settings/MemorySettingsStore.h"

#include <QComboBox>
#include <QTest>

#include <memory>

namespace trimbelo::testing {

// A main window on fakes: a recording prompter, a file chooser that answers from fixed
// values and an in-memory settings store. Set up as after its first showing.
struct GuiFixture {
    RecordingPrompter prompter;
    FakeFileChooser chooser;
    MemorySettingsStore settings;
    std::unique_ptr<gui::MainWindow> window;

    void start() {
        gui::MainWindowServices services;
        services.prompter = &prompter;
        services.fileChooser = &chooser;
        services.settings = &settings;
        window = std::make_unique<gui::MainWindow>(services);
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(window->isSetUp(), 5000);
    }

    template <typename T> T* find(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    QComboBox* functionList() const { return find<QComboBox>("functionList"); }

    // The user picks a kind in the function list.
    void chooseKind(const QString& text) {
        QComboBox* list = functionList();
        const int index = list->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }

    void command(int number) { window->runCommand(number); }
};

} // namespace trimbelo::testing
