/*
 * Checks the Open Example menu and Compare With, using the example files and a GuiFixture whose
 * file chooser and dialogs are answered by the test. The folder and the answers are set before the
 * step that uses them, and actions are then triggered as from the menu. An opened example must
 * behave as an untitled document, so that saving asks for a name and leaves the example file as it
 * was.
 */
#include "GuiFixture.h"
#include "common/Texts.h"
#include "document/ConfigurationCodec.h"
#include "document/ConfigurationFile.h"
#include "mainwindow/CompareWindow.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace trimbelo;
using namespace trimbelo::gui;
using trimbelo::testing::GuiFixture;

namespace {

std::string examplePath(const char* name) {
    return (std::filesystem::path(EXAMPLES_DIR) / name).string();
}

std::string fileBytes(const std::string& path) {
    // Binary mode gives the bytes without line-end translation; a file that cannot be opened gives
    // an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

class SharedConfigurationsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openExampleItemsCarryTheTitles();
    void openExampleGivesAnUntitledCopy();
    void compareWithShowsTheReport();
    void noExamplesGivesAGreyedItem();
};

void SharedConfigurationsTest::openExampleItemsCarryTheTitles() {
    GuiFixture f;
    f.exampleFolder = EXAMPLES_DIR;
    f.start();
    const auto items = f.find<QMenu>("menuOpenExample")->actions();
    QCOMPARE(items.size(), 6);
    QCOMPARE(items.at(0)->text(), QString("Beginner's Chords in C"));
    QCOMPARE(items.at(5)->text(), QString("C Major and Pentatonic Scales"));
    for (int i = 0; i < items.size(); ++i) {
        // Each entry carries its command number, running on from kFirstExample in menu order, so
        // the last of the six has kFirstExample + 5.
        QCOMPARE(items.at(i)->data().toInt(), command::kFirstExample + i);
    }
}

void SharedConfigurationsTest::openExampleGivesAnUntitledCopy() {
    QTemporaryDir scratch;
    GuiFixture f;
    f.exampleFolder = EXAMPLES_DIR;
    f.start();
    const std::string example = examplePath("drum-kit.VRZ");
    const std::string before = fileBytes(example);
    f.find<QAction>("actionExample2")->trigger();
    ConfigurationDocument& doc = f.window->document();
    QCOMPARE(QString::fromStdString(doc.title.str()), QString("Drum Kit"));
    QVERIFY(doc.currentFileName.empty());
    QCOMPARE(doc.modified, 0u);
    QCOMPARE(f.window->windowTitle(), QString("Trimbelo Configuration Builder - [untitled]"));
    QVERIFY(f.window->recentFiles().entries[0].empty());
    // Save asks for a name; the example is never written.
    const std::string copy = scratch.filePath("copy.VRZ").toStdString();
    f.chooser.saveAnswer = copy;
    f.find<QAction>("actionSave")->trigger();
    QCOMPARE(f.chooser.saveCalls, 1);
    QCOMPARE(fileBytes(example), before);
    // Nothing was edited, so the saved copy has to equal the example byte for byte.
    QCOMPARE(fileBytes(copy), before);
}

void SharedConfigurationsTest::compareWithShowsTheReport() {
    QString report;
    QString caption;
    GuiFixture f;
    f.exampleFolder = EXAMPLES_DIR;
    // Takes the place of running the dialog: the hook reads the window's text and returns a result
    // at once, so nothing waits for a user.
    f.runDialog = [&](QDialog& d) {
        if (auto* w = qobject_cast<CompareWindow*>(&d)) {
            report = w->reportText();
            caption = w->windowTitle();
        }
        return int(QDialog::Rejected);
    };
    f.start();
    f.chooser.openAnswer = examplePath("drum-kit.VRZ");
    f.find<QAction>("actionCompareWith")->trigger();
    QCOMPARE(caption, QString("Compare With drum-kit.VRZ"));
    QVERIFY(report.contains("Switched socket 1\n    A: None: No configuration set.\n"
                            "    B: Drum Configuration: Drum sound "));
    QVERIFY(report.contains("Title\n    A: Default Configuration.\n    B: Drum Kit\n"));
    // The document was not touched; compared with what it holds, nothing differs.
    QCOMPARE(QString::fromStdString(f.window->document().title.str()),
             QString("Default Configuration."));
    f.find<QAction>("actionExample2")->trigger();
    // openAnswer still names drum-kit.VRZ, which the document now holds as well, so both sides are
    // the same.
    f.find<QAction>("actionCompareWith")->trigger();
    // The length is passed, so the text need not be null-terminated.
    QCOMPARE(report, QString::fromUtf8(texts::kDiffEqual.data(), texts::kDiffEqual.size()));
    QVERIFY(f.prompter.messages.empty());
}

void SharedConfigurationsTest::noExamplesGivesAGreyedItem() {
    QTemporaryDir empty;
    GuiFixture f;
    f.exampleFolder = empty.path().toStdString();
    f.start();
    const auto items = f.find<QMenu>("menuOpenExample")->actions();
    QCOMPARE(items.size(), 1);
    QVERIFY(!items.at(0)->isEnabled());
}

QTEST_MAIN(SharedConfigurationsTest)
#include "SharedConfigurationsTest.moc"
