// Renders the main window and the dialogs to PNG files, for the README and for review:
// blent-screenshots OUTPUT_FOLDER. Run offscreen (scripts/screenshots does).
#include "MainWindow.h"
#include "settings/MemorySettingsStore.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

using namespace trimbelo;

int failures = 0;

// Nothing here asks the user: every message takes its default answer.
struct QuietPrompter : Prompter {
    MessageAnswer show(const Message& m) override { return m.defaultButton; }
};
struct NoFiles : FileChooser {
    std::optional<std::string> chooseFileToOpen() override { return std::nullopt; }
    std::optional<std::string> chooseFileToSave(const std::string&) override {
        return std::nullopt;
    }
};

void save(QWidget* w, const QString& folder, const QString& name) {
    w->adjustSize();
    QApplication::processEvents();
    const QPixmap picture = w->grab();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++failures;
    } else {
        std::printf("%s\n", qPrintable(path));
    }
}

void waitForSetUp(gui::MainWindow& window) {
    window.show();
    for (int i = 0; i < 100 && !window.isSetUp(); ++i) {
        QApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    QuietPrompter prompter;
    NoFiles chooser;
    MemorySettingsStore settings;
    gui::MainWindowServices services;
    services.prompter = &prompter;
    services.fileChooser = &chooser;
    services.settings = &settings;

    {
        gui::MainWindow window(services);
        waitForSetUp(window);
        save(&window, folder, QStringLiteral("main-window-new"));
    }
    {
        gui::MainWindow window(services);
        waitForSetUp(window);
        auto& doc = window.document();
        doc.slots[0][0] = noteListCode(0);
        doc.slots[0][1] = 1;
        doc.slots[3][0] = digitalOutputCode(3);
        doc.slots[3][1] = 1;
        doc.currentFileName = "/home/user/configurations/a-rather-long-folder-name/evening.VRZ";
        doc.modified = 1;
        window.updateTitle();
        window.selectSocket(3);
        save(&window, folder, QStringLiteral("main-window-sockets-set"));
    }
    return failures == 0 ? 0 : 1;
}
