#include "RecordingPrompter.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/FormatDialog.h"
#include "help/HelpWindow.h"
#include "mainwindow/AfterFirstPaint.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/InputBlocker.h"
#include "mainwindow/Splash.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

using namespace trimbelo::gui;

// Q_INIT_RESOURCE declares the generated initialiser as an extern function, so it has to be
// expanded in the global namespace; hence a free function here. The explicit call matters when
// resources sit in a static library, whose initialiser the linker may drop.
static void initResources() {
    Q_INIT_RESOURCE(blent);
}

class DialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initResources(); }
    void formatDialogStartsAt4KbitWithCancelDefault();
    void formatDialogRemembersChoice();
    void helpPagesHaveTitlesAndKeywords();
    void helpKeywordSearchOpensItsPage();
    void helpLinksResolve();
    void aboutTexts();
    void splashWaitsForReadyAndMinimum();
    void splashClosesBeforeAMessage();
    void afterFirstPaintRunsBeforeWhatThePaintQueues();
    void commandLine();
    void inputBlockerHoldsBackTheWindowOnly();
    void helpLeftOpenDoesNotKeepTheProgram();
};

void DialogsTest::formatDialogStartsAt4KbitWithCancelDefault() {
    FormatDialog d(nullptr);
    QCOMPARE(d.windowTitle(), QString("Choose Memory Card Format..."));
    QVERIFY(d.findChild<QRadioButton*>("format4Kbit")->isChecked());
    // Sizes are in bytes: 4 Kbit is 4096 bits, and 4096 / 8 = 512. Likewise 16 Kbit gives 2048 and
    // 64 Kbit 8192.
    QCOMPARE(d.chosenSize(), 512u);
    QVERIFY(d.findChild<QPushButton*>("cancelButton")->isDefault());
    QCOMPARE(d.findChild<QLabel*>("formatText3")->text(),
             QString("Please choose the memory card size..."));
    // Enter presses the default button: Cancel.
    d.show();
    // The key goes to the dialog itself; QDialog looks for a visible default button to click,
    // which is why it was shown first.
    QTest::keyClick(&d, Qt::Key_Return);
    QCOMPARE(d.result(), int(QDialog::Rejected));
}

void DialogsTest::formatDialogRemembersChoice() {
    FormatDialog d(nullptr);
    d.show();
    QTest::mouseClick(d.findChild<QRadioButton*>("format64Kbit"), Qt::LeftButton);
    QCOMPARE(d.chosenSize(), 8192u);
    QTest::mouseClick(d.findChild<QRadioButton*>("format16Kbit"), Qt::LeftButton);
    QTest::mouseClick(d.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // The choice must stay readable after OK has closed the dialog, and the later click on 16 Kbit
    // replaces 64 Kbit.
    QCOMPARE(d.chosenSize(), 2048u);
}

void DialogsTest::helpPagesHaveTitlesAndKeywords() {
    const auto pages = loadHelpPages();
    QVERIFY(pages.size() >= 16);
    for (const auto& p : pages) {
        QVERIFY2(QFile::exists(":/help/" + p.file), qPrintable(p.file));
        QVERIFY2(!p.keywords.isEmpty(), qPrintable(p.file));
    }
}

void DialogsTest::helpKeywordSearchOpensItsPage() {
    HelpWindow w;
    QCOMPARE(w.currentPage(), QString("index.html"));
    w.showTopic("search");
    auto* search = w.findChild<QLineEdit*>("helpSearch");
    QTest::keyClicks(search, "could not");
    auto* keywords = w.findChild<QListWidget*>("helpKeywords");
    QVERIFY(keywords->count() >= 1);
    QVERIFY(keywords->item(0)->text().startsWith("could not", Qt::CaseInsensitive));
    // Return in the search field opens the page of the match without a click in the keyword list.
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(w.currentPage(), QString("card-messages.html"));
    // The contents list marks the page shown.
    const auto* contents = w.findChild<QListWidget*>("helpContents");
    QCOMPARE(contents->currentItem()->data(Qt::UserRole).toString(), QString("card-messages.html"));
    QVERIFY(w.keywordsMatching("no such word").isEmpty());
}

void DialogsTest::helpLeftOpenDoesNotKeepTheProgram() {
    // Run last: it ends the application's event loop as the program's Exit does.
    QWidget main;
    HelpWindow help;
    main.show();
    help.show();
    // Queued with a zero delay so that the main window closes once exec() is running, not before.
    QTimer::singleShot(0, &main, &QWidget::close);
    // A watchdog: if the open help window kept the loop alive, exec() would return 1 after five
    // seconds instead of hanging the test run.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

void DialogsTest::helpLinksResolve() {
    // Every page's links lead to a page that exists.
    const QRegularExpression link(R"re(href="([^"#]+\.html))re");
    for (const auto& p : loadHelpPages()) {
        QFile f(":/help/" + p.file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        for (auto it = link.globalMatch(html); it.hasNext();) {
            // Group 1 stops at '#', so "a.html#part" is checked as "a.html"; a pure "#part" link
            // does not match at all.
            const QString target = it.next().captured(1);
            QVERIFY2(QFile::exists(":/help/" + target), qPrintable(p.file + " -> " + target));
        }
    }
}

void DialogsTest::aboutTexts() {
    QCOMPARE(aboutVersionText("0.1.0", false), QString("0.1.0"));
    QCOMPARE(aboutVersionText("0.1.0", true), QString("0.1.0   (DEBUG Enabled)"));
    QCOMPARE(aboutVersionText("", false), QString("Not available"));
    QCOMPARE(firmwareText(std::nullopt), QString("-"));
    QCOMPARE(aboutCardSizeText(std::nullopt), QString("-"));
    trimbelo::StatusRecord s;
    s.firmwareMajor = 2;
    s.firmwareMinor = 1;
    s.cardState = trimbelo::kCardStateNone;
    QCOMPARE(firmwareText(s), QString("2.1"));
    QCOMPARE(aboutCardSizeText(s), QString("-")); // a box without a card
    s.cardState = trimbelo::kCardStateReady;
    for (const auto& [code, text] :
         {std::pair{3, "16 Kbit"}, std::pair{5, "64 Kbit"}, std::pair{1, "4 Kbit"}}) {
        s.sizeCode = static_cast<std::uint8_t>(code);
        QCOMPARE(aboutCardSizeText(s), QString(text));
    }
    // No answer: a dash in both fields.
    AboutDialog about(nullptr, false);
    about.showStatusWhenAnswered(QtFuture::makeReadyFuture(AboutDialog::StatusAnswer{}));
    QTRY_VERIFY(about.statusShown());
    QCOMPARE(about.findChild<QLabel*>("firmwareText")->text(), QString("-"));
    QCOMPARE(about.findChild<QLabel*>("cardSizeAboutText")->text(), QString("-"));
    QCOMPARE(about.findChild<QLabel*>("aboutLicence")->text(),
             QString("Free software under the GNU General Public License, version 3 or later."));
}

void DialogsTest::splashWaitsForReadyAndMinimum() {
    Splash splash(300, 50);
    QSignalSpy closed(&splash, &Splash::closed);
    splash.start();
    QVERIFY(splash.isShowing());
    splash.ready();
    // 100 ms lies well inside the 300 ms minimum given to the constructor, so ready() alone must
    // not close the splash.
    QTest::qWait(100);
    QVERIFY(splash.isShowing()); // ready, but the minimum has not passed
    QTRY_VERIFY_WITH_TIMEOUT(!splash.isShowing(), 3000);
    QCOMPARE(closed.count(), 1);

    // Not ready: it stays past the minimum.
    Splash waiting(50, 20);
    waiting.start();
    // Four times the 50 ms minimum, so what still holds the splash open is the absent ready().
    QTest::qWait(200);
    QVERIFY(waiting.isShowing());
    waiting.ready();
    QTRY_VERIFY_WITH_TIMEOUT(!waiting.isShowing(), 3000);
}

void DialogsTest::splashClosesBeforeAMessage() {
    Splash splash;
    splash.start();
    trimbelo::testing::RecordingPrompter inner;
    SplashClosingPrompter prompter(inner, splash);
    // ready() is never called and no event loop is run by the test here, so the prompter has to
    // close the splash itself while passing the message on to `inner`.
    trimbelo::showError(prompter, "Unable to initialise!", "Trimbelo Configuration Builder");
    QVERIFY(!splash.isShowing());
    QCOMPARE(inner.messages.size(), std::size_t(1));
}

void DialogsTest::afterFirstPaintRunsBeforeWhatThePaintQueues() {
    // The splash comes in the turn after the window's first paint, and before what that
    // paint queues (the main window's set-up after it). Run in the application's event
    // loop, as in the program (outside it, Qt runs the events while it shows a splash).
    struct Window : QWidget {
        std::vector<std::string>* steps = nullptr;
        void paintEvent(QPaintEvent*) override {
            steps->push_back("paint");
            QMetaObject::invokeMethod(
                this,
                [this] {
                    steps->push_back("queued by the paint");
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
    };
    std::vector<std::string> steps;
    Window window;
    window.steps = &steps;
    Splash splash;
    afterFirstPaint(window, [&] {
        steps.push_back("task");
        splash.start();
        steps.push_back(splash.isShowing() ? "splash shown" : "no splash");
    });
    QCoreApplication::processEvents();
    QVERIFY(steps.empty()); // nothing before the window is painted
    QTimer::singleShot(0, &window, [&window] { window.show(); });
    QTimer::singleShot(5000, qApp, &QCoreApplication::quit); // a bound, if it never paints
    QCoreApplication::exec();
    QCOMPARE(steps,
             (std::vector<std::string>{"paint", "task", "splash shown", "queued by the paint"}));

    // A message before the splash was shown closed it: it stays away.
    Splash closed;
    trimbelo::testing::RecordingPrompter inner;
    SplashClosingPrompter prompter(inner, closed);
    trimbelo::showError(prompter, "Unable to initialise!", "Trimbelo Configuration Builder");
    closed.start();
    QVERIFY(!closed.isShowing());
    QCOMPARE(inner.messages.size(), std::size_t(1));
}

void DialogsTest::commandLine() {
    auto parsed = parseCommandLine({"-debuginfo"});
    QVERIFY(parsed.debugInfo);
    QVERIFY(parsed.unknown.empty());
    parsed = parseCommandLine({"--midi-api", "jack", "/home/u/a.VRZ"});
    QCOMPARE(parsed.midiApi, std::string("jack"));
    QCOMPARE(parsed.fileToOpen, std::string("/home/u/a.VRZ"));
    QVERIFY(!parsed.debugInfo);
    // "-debuginfo" only exactly; a second file, a bad API and anything else are reported.
    parsed = parseCommandLine({"-DEBUGINFO", "a.VRZ", "b.VRZ", "--midi-api", "oss", "--x"});
    QVERIFY(!parsed.debugInfo);
    QCOMPARE(parsed.fileToOpen, std::string("a.VRZ"));
    // Rejected arguments keep their command line order. The refused "oss" is listed together with
    // its option, so it is not mistaken for a file.
    QCOMPARE(parsed.unknown,
             (std::vector<std::string>{"-DEBUGINFO", "b.VRZ", "--midi-api", "oss", "--x"}));
}

void DialogsTest::inputBlockerHoldsBackTheWindowOnly() {
    QWidget window;
    auto* button = new QPushButton("x", &window);
    window.show();
    QPushButton other("y");
    other.show();
    int clicks = 0;
    int otherClicks = 0;
    connect(button, &QPushButton::clicked, [&] { ++clicks; });
    connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
    {
        // Blocking lasts for this object's scope; the click after the closing brace shows that its
        // destructor lifts it.
        InputBlocker blocker(&window);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(&other, Qt::LeftButton);
        QVERIFY(!window.close()); // closing is held back too
    }
    // Still zero after the blocker is gone: the held back click was dropped, not queued for later.
    QCOMPARE(clicks, 0);
    QCOMPARE(otherClicks, 1);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
