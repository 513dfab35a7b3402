// What the main window reads only after its first paint (the examples, the name lists) is
// there whenever it is used, also before that paint.
#include "GuiFixture.h"
#include "dialogs/ProgramMapDialog.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace trimbelo;
using namespace trimbelo::gui;
using trimbelo::testing::GuiFixture;

class DeferredStartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void examplesMenuOpenedBeforeTheFirstPaintIsComplete();
    void editorsAndProgramMapNameFromTheListFiles();

private:
    QTemporaryDir lists_;
};

void DeferredStartTest::initTestCase() {
    // One list of each kind that the built-in numeric lists cannot be taken for.
    QVERIFY(lists_.isValid());
    const std::pair<const char*, const char*> files[] = {
        {"test.ilf", "Blent Instrument List File (ILF)\nTest instruments\nFirst Horn\nSecond "
                     "Horn\n"},
        {"test.plf", "Blent Percussion List File (PLF)\nTest percussion\nBig Gong\nSmall Gong\n"},
    };
    for (const auto& [name, text] : files) {
        QFile f(lists_.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    qputenv("TRIMBELO_DATA_PATH", lists_.path().toUtf8());
}

void DeferredStartTest::examplesMenuOpenedBeforeTheFirstPaintIsComplete() {
    GuiFixture f;
    f.exampleFolder = EXAMPLES_DIR;
    QStringList opened;
    f.beforeShow = [&opened](MainWindow& w) {
        auto* examples = w.findChild<QMenu*>(QStringLiteral("menuOpenExample"));
        QVERIFY(examples != nullptr);
        examples->popup(QPoint(0, 0));
        for (const QAction* a : examples->actions()) {
            opened << a->text();
        }
        examples->close();
    };
    f.start();
    QCOMPARE(opened.size(), 6);
    QCOMPARE(opened.front(), QString("Beginner's Chords in C"));
    // Listed once: the set-up after the paint leaves the items as they were.
    QCOMPARE(f.find<QMenu>("menuOpenExample")->actions().size(), 6);
}

void DeferredStartTest::editorsAndProgramMapNameFromTheListFiles() {
    GuiFixture f;
    QStringList programs;
    f.runDialog = [&programs](QDialog& d) {
        if (auto* box = d.findChild<QComboBox*>(QStringLiteral("program1"))) {
            for (int i = 0; i < box->count(); ++i) {
                programs << box->itemText(i);
            }
        }
        d.reject();
        return int(QDialog::Rejected);
    };
    f.start();
    const auto* sounds = f.find<QComboBox>("drumSoundList");
    QVERIFY(sounds != nullptr);
    QCOMPARE(sounds->itemText(0), QString("Big Gong"));
    f.command(command::kProgramMap);
    QVERIFY2(programs.filter(QStringLiteral("First Horn")).size() == 1,
             qPrintable(programs.join('|')));
}

QTEST_MAIN(DeferredStartTest)
#include "DeferredStartTest.moc"
