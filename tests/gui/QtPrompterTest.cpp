/*
 * Checks how messages turn into QMessageBoxes and how clicks turn back into answers. show blocks
 * until its box is answered, so answerBoxes is called before it and a timer hands the boxes, one
 * step per box, to the test's lambdas while show waits. The caption test needs no timer, because
 * createMessageBox returns the box without running it.
 */
#include "shared/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace trimbelo;
using namespace trimbelo::gui;

namespace {

// Runs act on each message box the prompter opens, in turn; a box still open after the
// steps is closed, so that no test waits on it.
void answerBoxes(std::vector<std::function<void(QMessageBox&)>> steps) {
    // Held through shared pointers because the lambda is not mutable: its captures are const,
    // while the step list and the last box seen change from tick to tick.
    auto remaining =
        std::make_shared<std::vector<std::function<void(QMessageBox&)>>>(std::move(steps));
    auto* timer = new QTimer(qApp);
    auto seen = std::make_shared<QMessageBox*>(nullptr);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, remaining, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box stays active over many ticks of 10 ms; remembering it keeps one box from using up
        // the step meant for the next.
        if (box == nullptr || box == *seen) {
            return;
        }
        *seen = box;
        if (remaining->empty()) {
            box->reject();
            timer->deleteLater();
            return;
        }
        // The step is copied out and removed before it runs, so a tick that arrives from an event
        // loop inside the step cannot run it twice.
        auto step = remaining->front();
        remaining->erase(remaining->begin());
        step(*box);
        if (remaining->empty()) {
            timer->deleteLater();
        }
    });
    timer->start(10);
}

} // namespace

class QtPrompterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void helpOpensTheHelpAndTheBoxStays();
    void questionWithNoAsDefault();
    void messageWithoutCaptionCarriesTheTitle();
};

void QtPrompterTest::messageWithoutCaptionCarriesTheTitle() {
    Message m;
    m.text = "Unable to open MIDI output device.";
    const auto box = createMessageBox(m, nullptr);
    QCOMPARE(box->windowTitle(), QString("Trimbelo Configuration Builder"));
}

void QtPrompterTest::helpOpensTheHelpAndTheBoxStays() {
    std::vector<std::string> opened;
    QWidget owner;
    owner.show();
    // The callback just records the topic, so the test can count how often help was asked for.
    QtPrompter prompter(&owner, [&](const std::string& topic) { opened.push_back(topic); });
    Message m;
    m.text = "Unable to communicate with the Trimbelo.";
    m.caption = "Trimbelo Configuration Builder";
    m.icon = MessageIcon::Error;
    m.buttons = MessageButtons::OkHelp;
    m.helpTopic = "card-messages.html";
    QStringList texts;
    answerBoxes({[&](QMessageBox& box) {
                     texts << box.text();
                     QCOMPARE(box.icon(), QMessageBox::Critical);
                     QCOMPARE(box.windowTitle(), QString("Trimbelo Configuration Builder"));
                     // Modal to its window only: the help window stays usable.
                     QCOMPARE(box.windowModality(), Qt::WindowModal);
                     box.button(QMessageBox::Help)->click();
                 },
                 [&](QMessageBox& box) {
                     texts << box.text();
                     box.button(QMessageBox::Ok)->click();
                 }});
    QCOMPARE(prompter.show(m), MessageAnswer::Ok);
    QCOMPARE(opened, std::vector<std::string>{"card-messages.html"});
    // A differing count ends the test here, before texts[1] is read.
    QCOMPARE(texts.size(), 2); // the same message again after Help
    QCOMPARE(texts[1], texts[0]);
}

void QtPrompterTest::questionWithNoAsDefault() {
    QtPrompter prompter(nullptr, {});
    Message m;
    m.text = "Configuration has changed.\nSave?";
    m.caption = "Trimbelo Configuration Builder";
    m.icon = MessageIcon::Question;
    m.buttons = MessageButtons::YesNoCancel;
    m.defaultButton = MessageAnswer::No;
    answerBoxes({[](QMessageBox& box) {
        QCOMPARE(box.icon(), QMessageBox::Question);
        QCOMPARE(box.defaultButton(), box.button(QMessageBox::No));
        QVERIFY(box.button(QMessageBox::Cancel) != nullptr);
        QTest::keyClick(&box, Qt::Key_Return); // the default button
    }});
    QCOMPARE(prompter.show(m), MessageAnswer::No);

    // The first timer deleted itself after its single step, so the second show needs steps of its
    // own.
    answerBoxes({[](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); }});
    QCOMPARE(prompter.show(m), MessageAnswer::Cancel);
}

QTEST_MAIN(QtPrompterTest)
#include "QtPrompterTest.moc"
