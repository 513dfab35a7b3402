#include "FakeMidiSink.h"
#include "GuiFixture.h"
#include "common/Texts.h"
#include "device/BoxConnection.h"
#include "device/CardMessageHelp.h"
#include "device/CardOperations.h"
#include "device/Clock.h"
#include "device/VirtualBox.h"
#include "editors/EditorPage.h"
#include "editors/framework/EditorRegistry.h"
#include "functions/SocketNames.h"
#include "help/ContextHelp.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"
#include "mainwindow/EditorPanel.h"
#include "shared/QtPrompter.h"
#include "shared/UiText.h"

#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextDocumentFragment>

using namespace trimbelo;
using namespace trimbelo::gui;
using namespace trimbelo::testing;

namespace {

// F1 as a user presses it, where the keyboard focus is.
void pressF1(QWidget* window) {
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key_F1);
}

// The first widget inside parent that takes the keyboard focus.
QWidget* focusable(QWidget* parent) {
    for (QWidget* w : parent->findChildren<QWidget*>()) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0) {
            return w;
        }
    }
    return nullptr;
}

QString headingText(const QString& html, const QString& anchor) {
    const QRegularExpression heading(QStringLiteral("<h2 class=\"msg\" id=\"%1\">(.*?)</h2>")
                                         .arg(QRegularExpression::escape(anchor)));
    const auto m = heading.match(html);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

class HelpInContextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Q_INIT_RESOURCE(blent); }
    void f1OnEachEditorPageOpensItsPage();
    void f1InEachDialogOpensItsPage();
    void f1OnACardMessageOpensItsEntry();
    void eachCardMessageHasItsEntryOnThePage();
    void helpWindowStaysOnTheScreenWithItsFrame();
};

void HelpInContextTest::f1OnEachEditorPageOpensItsPage() {
    GuiFixture f;
    f.start();
    f.window->activateWindow();
    for (const EditorEntry& entry : editorEntries()) {
        // A socket that takes the kind: switched socket 1 or proportional socket 1.
        f.command(command::kFirstSocket + (socketAccepts(0, entry.kind) ? 0 : 8));
        f.chooseKind(ui(entry.listText));
        const QString expected = help::editorHelpPage(entry.kind);
        EditorPage* page =
            qobject_cast<EditorPanel*>(f.find<QWidget>("editorPanel"))->page(entry.kind);
        QVERIFY(page != nullptr && page->isVisible());
        // In the page, and anywhere else in the window (the socket buttons).
        // The None page has nothing to focus: the page itself.
        QWidget* inPage = focusable(page) != nullptr ? focusable(page) : page;
        for (QWidget* w :
             {inPage, f.find<QWidget>("socketButton1"), static_cast<QWidget*>(f.functionList())}) {
            f.helpOpened.clear();
            w->setFocus();
            QTest::keyClick(w, Qt::Key_F1);
            QCOMPARE(f.helpOpened, std::vector<std::string>{expected.toStdString()});
        }
    }
    // Help, Contents is still the contents.
    f.helpOpened.clear();
    f.command(command::kHelpContents);
    QCOMPARE(f.helpOpened, std::vector<std::string>{std::string()});
}

void HelpInContextTest::f1InEachDialogOpensItsPage() {
    SteadyClock clock;
    VirtualBox vbox{clock};
    BoxConnection box{vbox, clock};
    FakeMidiSink sink;
    GuiFixture f;
    f.box = &box;
    f.auditionSink = &sink;
    QTemporaryDir dir;
    f.chooser.openAnswer = dir.filePath("other.VRZ").toStdString();
    std::vector<std::string> opened; // by F1 in each dialog, in turn
    std::vector<Qt::WindowModality> modality;
    f.runDialog = [&](QDialog& d) {
        d.show();
        f.helpOpened.clear();
        pressF1(&d);
        opened.push_back(f.helpOpened.empty() ? std::string("(none)") : f.helpOpened.back());
        modality.push_back(d.windowModality());
        d.reject();
        return int(QDialog::Rejected);
    };
    f.start();
    // The file to compare with.
    f.chooser.saveAnswer = f.chooser.openAnswer;
    f.command(command::kSaveAs);

    struct Case {
        int command;
        const char* topic;
    };
    const Case cases[] = {
        {command::kProgramMap, "midi-menu.html"},
        {command::kEditDescription, "file-menu.html#description"},
        {command::kPlayConfiguration, "play-menu.html"},
        {command::kCompareWith, "examples.html"},
        {command::kFormatCard, "programming-menu.html#format"},
    };
    for (const Case& c : cases) {
        opened.clear();
        f.prompter.answers = {MessageAnswer::Ok, MessageAnswer::Ok};
        f.command(c.command);
        QVERIFY2(!opened.empty(), c.topic);
        QCOMPARE(opened.front(), std::string(c.topic));
        QCOMPARE(modality.back(), Qt::WindowModal);
    }
    // An editor's advanced dialog has its page's help.
    f.command(command::kFirstSocket);
    f.chooseKind("Chord Builder");
    opened.clear();
    auto* advanced = f.find<QWidget>("chordEditor")->findChild<QPushButton*>("advancedButton");
    QVERIFY(advanced != nullptr);
    QTest::mouseClick(advanced, Qt::LeftButton);
    QCOMPARE(opened.size(), std::size_t(1));
    QCOMPARE(opened.front(), std::string("editor-chord.html"));

    // The MIDI Monitor, a window of its own.
    f.command(command::kMidiMonitor);
    QWidget* monitor = f.find<QWidget>("midiMonitor");
    QVERIFY(monitor != nullptr);
    f.helpOpened.clear();
    pressF1(monitor);
    QCOMPARE(f.helpOpened, std::vector<std::string>{"midi-monitor.html"});

    // Last: its question to the box holds the window's input back a while.
    opened.clear();
    f.command(command::kAbout);
    QCOMPARE(opened, std::vector<std::string>{"help-menu.html"});
}

void HelpInContextTest::f1OnACardMessageOpensItsEntry() {
    std::vector<std::string> opened;
    ContextHelp help([&opened](const std::string& topic) { opened.push_back(topic); }, nullptr);
    const auto box = createMessageBox(errorWithHelpMessage(texts::kNoCard), nullptr);
    box->show();
    pressF1(box.get());
    QCOMPARE(opened, std::vector<std::string>{"card-messages.html#no-card"});
    // A dialog that names no page: the contents.
    QDialog plain;
    plain.show();
    pressF1(&plain);
    QCOMPARE(opened.back(), std::string());
}

void HelpInContextTest::eachCardMessageHasItsEntryOnThePage() {
    QFile file(QStringLiteral(":/help/card-messages.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    HelpWindow help;
    help.resize(700, 400);
    help.show();
    auto* browser = help.findChild<QTextBrowser*>("helpBrowser");
    QVERIFY(browser != nullptr);
    for (const CardMessageEntry& e : cardMessageEntries()) {
        const QString anchor = fromUtf8(std::string(e.anchor));
        const QString heading = headingText(html, anchor);
        QVERIFY2(!heading.isEmpty(), qPrintable(anchor));
        // The heading is the message, its line breaks as spaces, its filled parts as "...".
        const QString message = fromUtf8(std::string(e.text)).replace('\n', ' ');
        const QString fixed = message.left(message.indexOf('%')).trimmed();
        QVERIFY2(heading.startsWith(fixed) || message.startsWith(heading), qPrintable(heading));

        // Its Help shows the page with that heading at the top (or the page's end).
        help.showTopic(fromUtf8(errorWithHelpMessage(std::string(e.text)).helpTopic));
        QCOMPARE(help.currentPage(), QString("card-messages.html"));
        const QString plainHeading = QTextDocumentFragment::fromHtml(heading).toPlainText();
        // The heading's own block, not the same words inside another heading.
        QTextCursor at = browser->document()->find(plainHeading);
        while (!at.isNull() && !at.block().text().startsWith(plainHeading)) {
            at = browser->document()->find(plainHeading, at);
        }
        QVERIFY2(!at.isNull(), qPrintable(plainHeading));
        const int top = browser->cursorRect(QTextCursor(at.block())).top();
        QScrollBar* bar = browser->verticalScrollBar();
        QVERIFY2((top >= 0 && top < 3 * browser->fontMetrics().height()) ||
                     bar->value() == bar->maximum(),
                 qPrintable(anchor));
    }
}

void HelpInContextTest::helpWindowStaysOnTheScreenWithItsFrame() {
    // A 1600 px screen, the main window's frame ending 780 px from its right edge: the help
    // window's frame (5 px each side, a 30 px title) must not pass the edge.
    const QRect area(0, 0, 1600, 900);
    const QMargins frame(5, 30, 5, 5);
    struct Case {
        QRect main;
        QSize wanted;
    };
    const Case cases[] = {
        {QRect(100, 100, 720, 650), QSize(780, 560)},
        {QRect(820, 100, 720, 650), QSize(780, 560)},
        {QRect(0, 500, 800, 400), QSize(780, 900)},
        // Little room on either side: no narrower than it can be, over the main window's
        // edge rather than past the screen's.
        {QRect(503, 225, 594, 679), QSize(780, 560)},
    };
    // A window that cannot be narrower than 513 px (the help's own layout).
    const QSize minimum(513, 300);
    for (const Case& c : cases) {
        const QRect inner = helpWindowPlace(area, c.main, c.wanted, frame, minimum);
        QVERIFY(inner.width() >= minimum.width());
        const QRect outer = inner.marginsAdded(frame);
        QVERIFY2(area.contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(outer.x())
                                                      .arg(outer.y())
                                                      .arg(outer.width())
                                                      .arg(outer.height())));
        QVERIFY(!outer.intersects(c.main) || c.main.left() == 503);
    }
}

QTEST_MAIN(HelpInContextTest)
#include "HelpInContextTest.moc"
