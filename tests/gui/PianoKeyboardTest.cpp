#include "keyboard/PianoKeyboard.h"
#include "KeyClicks.h"
#include "keyboard/KeyItem.h"
#include "keyboard/KeyboardGeometry.h"

#include <QDialog>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace trimbelo;
using namespace trimbelo::gui;

class PianoKeyboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chordGeometryFromFrame();
    void frameSizedVariantsShowWhatFits();
    void chordScrollingClampsAndShowsTheTop();
    void scrollBarActionsMoveByKeysAndPages();
    void keysSitInTheirHalves();
    void clicksReachTheEditor();
    void doubleClickArrivesAsPress();
    void refreshReportsChannelsAndKeepsPosition();
    void releaseTakenByAModalBoxEndsTheHold();
    void secondButtonTakesTheKeyAndOnlyItsReleaseEndsIt();
};

void PianoKeyboardTest::chordGeometryFromFrame() {
    // Key width is the frame width / 21 whatever the template, and 21 keys are in view.
    const KeyboardGeometry g = keyboardGeometry(KeyboardVariant::Chord, 400, 61, 999);
    QCOMPARE(g.keyWidth, 19);
    QCOMPARE(g.keyHeight, 30);
    QCOMPARE(g.visibleKeys, 21);
    // A frame grown far past the template: the keys stop at two template keys (2 * 16)
    // and more of them show.
    const KeyboardGeometry wide = keyboardGeometry(KeyboardVariant::Chord, 1200, 61, 336);
    QCOMPARE(wide.keyWidth, 32);
    QCOMPARE(wide.visibleKeys, 38);
    QVERIFY(!sizedToFrame(KeyboardVariant::Chord));
    QVERIFY(!sizedToFrame(KeyboardVariant::Scale));
}

void PianoKeyboardTest::frameSizedVariantsShowWhatFits() {
    // Template 336 px: key width 16; a 600 px frame holds 37.5 keys, shown as 38.
    const KeyboardGeometry g = keyboardGeometry(KeyboardVariant::Drum, 600, 40, 336);
    QCOMPARE(g.keyWidth, 16);
    QCOMPARE(g.visibleKeys, 38);
    const KeyboardModel drum(KeyboardVariant::Drum, g.visibleKeys);
    QCOMPARE(drum.page(), 38);
    QCOMPARE(drum.startPosition(), (74 - 38) / 2);
    QCOMPARE(drum.largestPosition(), 75 - 38);

    PianoKeyboard::Config config;
    config.variant = KeyboardVariant::UserSequence;
    PianoKeyboard keyboard(config);
    keyboard.resize(600, 80);
    keyboard.show();
    const KeyboardGeometry& kg = keyboard.geometry();
    QVERIFY(kg.keyWidth > 0);
    QCOMPARE(keyboard.scrollBar()->pageStep(), kg.visibleKeys);
    QCOMPARE(keyboard.scrollBar()->maximum(), 76 - kg.visibleKeys);
    QCOMPARE(keyboard.scrollPosition(), (75 - kg.visibleKeys) / 2);
}

void PianoKeyboardTest::chordScrollingClampsAndShowsTheTop() {
    PianoKeyboard keyboard(PianoKeyboard::Config{});
    keyboard.resize(21 * 16, 80);
    keyboard.show();
    QCOMPARE(keyboard.geometry().keyWidth, 16);
    // Opens at white key 26, note 45 (A1) on the left.
    QCOMPARE(keyboard.scrollPosition(), 26);
    QCOMPARE(noteOfWhiteKey(keyboard.model(), firstVisibleWhiteKey(keyboard.model())), 45);
    QVERIFY(keyboard.keyCentre(45).has_value());
    QVERIFY(!keyboard.keyCentre(43).has_value());
    QCOMPARE(keyboard.scrollBar()->minimum(), 0);
    QCOMPARE(keyboard.scrollBar()->maximum(), 54);
    QCOMPARE(keyboard.scrollBar()->pageStep(), 22);

    keyboard.scrollTo(-5);
    QCOMPARE(keyboard.scrollPosition(), 0);
    keyboard.lineLeft();
    QCOMPARE(keyboard.scrollPosition(), 0);
    QCOMPARE(keyboard.noteAt(*keyboard.keyCentre(0)), 0);

    keyboard.scrollTo(200);
    QCOMPARE(keyboard.scrollPosition(), 54);
    keyboard.lineRight();
    QCOMPARE(keyboard.scrollPosition(), 54);
    QCOMPARE(keyboard.scrollBar()->value(), 54);
    // The rightmost key in view is white key 74, note 127, and it is the key drawn there.
    QCOMPARE(noteOfWhiteKey(keyboard.model(), lastVisibleWhiteKey(keyboard.model())), 127);
    const auto top = keyboard.keyCentre(127);
    QVERIFY(top.has_value());
    QVERIFY(top->x() > 20 * 16);
    QCOMPARE(keyboard.noteAt(*top), 127);
    QVERIFY(!keyboard.keyCentre(91).has_value()); // white key 53, just left of the view
}

void PianoKeyboardTest::scrollBarActionsMoveByKeysAndPages() {
    PianoKeyboard keyboard(PianoKeyboard::Config{});
    keyboard.resize(21 * 16, 80);
    keyboard.show();
    QScrollBar* bar = keyboard.scrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(keyboard.scrollPosition(), 27);
    // A page area moves 7 white keys, though the thumb is 22 keys wide.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(keyboard.scrollPosition(), 34);
    QCOMPARE(bar->value(), 34);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    QCOMPARE(keyboard.scrollPosition(), 20);
    for (int i = 0; i < 10; ++i) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    }
    QCOMPARE(keyboard.scrollPosition(), 54);
    // The key under a point follows the scrolling.
    QCOMPARE(keyboard.noteAt(*keyboard.keyCentre(120)), 120);
}

void PianoKeyboardTest::keysSitInTheirHalves() {
    PianoKeyboard keyboard(PianoKeyboard::Config{});
    keyboard.resize(21 * 16, 80);
    keyboard.show();
    const int h = keyboard.geometry().keyHeight;
    const int w = keyboard.geometry().keyWidth;
    // C3 (60) is white: lower half. C#3 (61) straddles C3 and D3 in the upper half.
    const QPointF c = keyboard.key(60)->pos();
    const QPointF cSharp = keyboard.key(61)->pos();
    QCOMPARE(int(c.y()), h);
    QCOMPARE(int(cSharp.y()), 0);
    QCOMPARE(int(cSharp.x()), int(c.x()) + w - w / 2);
    QCOMPARE(keyboard.key(61)->boundingRect().width(), qreal(w));
    QVERIFY(keyboard.key(60)->zValue() < keyboard.key(61)->zValue());
}

void PianoKeyboardTest::clicksReachTheEditor() {
    PianoKeyboard keyboard(PianoKeyboard::Config{});
    keyboard.resize(21 * 16, 80);
    keyboard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&keyboard));
    QSignalSpy leftDown(&keyboard, &PianoKeyboard::leftPressed);
    QSignalSpy leftUp(&keyboard, &PianoKeyboard::leftReleased);
    QSignalSpy rightDown(&keyboard, &PianoKeyboard::rightPressed);
    QSignalSpy rightUp(&keyboard, &PianoKeyboard::rightReleased);
    QVERIFY(testing::clickKey(keyboard, 60));
    QVERIFY(testing::clickKey(keyboard, 61, Qt::RightButton));
    QCOMPARE(leftDown.count(), 1);
    QCOMPARE(leftDown.at(0).at(0).toInt(), 60);
    QCOMPARE(leftUp.count(), 1);
    QCOMPARE(leftUp.at(0).at(0).toInt(), 60);
    QCOMPARE(rightDown.count(), 1);
    QCOMPARE(rightDown.at(0).at(0).toInt(), 61);
    QCOMPARE(rightUp.count(), 1);

    // The pressed key keeps the mouse: a release over another key ends the same key.
    QWidget* viewport = keyboard.view()->viewport();
    const QPoint from = viewport->mapFrom(&keyboard, *keyboard.keyCentre(64));
    const QPoint to = viewport->mapFrom(&keyboard, *keyboard.keyCentre(67));
    QSignalSpy entered(&keyboard, &PianoKeyboard::pointerEnteredKey);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QVERIFY(keyboard.key(64)->held());
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    QCOMPARE(leftUp.last().at(0).toInt(), 64);
    QVERIFY(!keyboard.key(64)->held());
    QCOMPARE(entered.count(), 1);
    QCOMPARE(entered.at(0).at(0).toInt(), 67);
}

void PianoKeyboardTest::doubleClickArrivesAsPress() {
    PianoKeyboard keyboard(PianoKeyboard::Config{});
    keyboard.resize(21 * 16, 80);
    keyboard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&keyboard));
    QSignalSpy leftDown(&keyboard, &PianoKeyboard::leftPressed);
    QSignalSpy leftUp(&keyboard, &PianoKeyboard::leftReleased);
    QVERIFY(testing::clickKey(keyboard, 62, Qt::LeftButton, true));
    QCOMPARE(leftDown.count(), 2);
    QCOMPARE(leftUp.count(), 2);

    // The digital output keyboard passes a double click on: only the releases count.
    PianoKeyboard::Config config;
    config.variant = KeyboardVariant::DigitalOutput;
    config.doubleClickAsPress = false;
    config.editorRefreshOnKeyEvents = true;
    PianoKeyboard digital(config);
    digital.resize(600, 80);
    digital.show();
    QVERIFY(QTest::qWaitForWindowExposed(&digital));
    QSignalSpy down(&digital, &PianoKeyboard::leftPressed);
    QSignalSpy up(&digital, &PianoKeyboard::leftReleased);
    QSignalSpy refresh(&digital, &PianoKeyboard::EditorRefresh);
    QVERIFY(testing::clickKey(digital, 62, Qt::LeftButton, true));
    QCOMPARE(down.count(), 1);
    QCOMPARE(up.count(), 2);
    QCOMPARE(refresh.count(), 4); // every key event
}

void PianoKeyboardTest::refreshReportsChannelsAndKeepsPosition() {
    PianoKeyboard::Config config;
    config.channelsInUse = [] { return std::vector<int>{0, 9}; };
    config.keyFill = [](int note) { return note == 60 ? kHighlightRed : plainKeyFill(note); };
    PianoKeyboard keyboard(config);
    keyboard.resize(21 * 16, 80);
    keyboard.show();
    QSignalSpy on(&keyboard, &PianoKeyboard::ChannelIndicatorOn);
    keyboard.scrollTo(30);
    keyboard.postKeyboardRefresh();
    keyboard.postKeyboardRefresh(); // one refresh for both
    QCOMPARE(on.count(), 0);        // posted, not sent
    QTRY_COMPARE(on.count(), 2);
    QCOMPARE(on.at(0).at(0).toInt(), 0);
    QCOMPARE(on.at(1).at(0).toInt(), 9);
    QCOMPARE(keyboard.scrollPosition(), 30);
    QCOMPARE(keyboard.keyFill(60), kHighlightRed);
    // A wider frame keeps the position the user chose.
    keyboard.resize(21 * 20, 80);
    QCOMPARE(keyboard.geometry().keyWidth, 20);
    QCOMPARE(keyboard.scrollPosition(), 30);
    // The picture shows the red key where C3 is.
    const QImage picture = keyboard.grab().toImage();
    // Inside the key, clear of its frame and its label.
    const QPoint inside(keyboard.keyCentre(60)->x() - 5, 2 * keyboard.geometry().keyHeight - 3);
    QCOMPARE(picture.pixelColor(inside), QColor(255, 0, 0));
    const QPoint plain(keyboard.keyCentre(62)->x() - 5, inside.y());
    QCOMPARE(picture.pixelColor(plain), QColor(255, 255, 255));
}

void PianoKeyboardTest::releaseTakenByAModalBoxEndsTheHold() {
    PianoKeyboard::Config config;
    config.variant = KeyboardVariant::UserSequence;
    PianoKeyboard keyboard(config);
    keyboard.resize(600, 80);
    keyboard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&keyboard));
    QSignalSpy up(&keyboard, &PianoKeyboard::leftReleased);
    QList<int> down;
    // The first press opens a message box, which takes the button's release.
    connect(&keyboard, &PianoKeyboard::leftPressed, this, [&](int note) {
        down << note;
        if (down.size() == 1) {
            QDialog box;
            QTimer::singleShot(0, &box, &QDialog::accept);
            box.exec();
        }
    });
    QWidget* viewport = keyboard.view()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {},
                      viewport->mapFrom(&keyboard, *keyboard.keyCentre(60)));
    QCOMPARE(up.count(), 0);
    // The next press belongs to the key under the pointer, and the lost hold ends.
    QVERIFY(testing::clickKey(keyboard, 67));
    QCOMPARE(down, (QList<int>{60, 67}));
    QCOMPARE(up.count(), 2);
    QCOMPARE(up.at(0).at(0).toInt(), 60);
    QCOMPARE(up.at(1).at(0).toInt(), 67);
    QVERIFY(!keyboard.key(60)->held());
    QVERIFY(!keyboard.key(67)->held());
}

void PianoKeyboardTest::secondButtonTakesTheKeyAndOnlyItsReleaseEndsIt() {
    PianoKeyboard keyboard(PianoKeyboard::Config{});
    keyboard.resize(21 * 16, 80);
    keyboard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&keyboard));
    QSignalSpy leftDown(&keyboard, &PianoKeyboard::leftPressed);
    QSignalSpy leftUp(&keyboard, &PianoKeyboard::leftReleased);
    QSignalSpy rightDown(&keyboard, &PianoKeyboard::rightPressed);
    QSignalSpy rightUp(&keyboard, &PianoKeyboard::rightReleased);
    QWidget* viewport = keyboard.view()->viewport();
    const QPoint at = viewport->mapFrom(&keyboard, *keyboard.keyCentre(60));
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    // The right button's press ends the left hold and holds the key itself.
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    QCOMPARE(leftDown.count(), 1);
    QCOMPARE(leftUp.count(), 1);
    QCOMPARE(rightDown.count(), 1);
    // The left button's release is not the held button's: nothing is let go twice.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QCOMPARE(leftUp.count(), 1);
    QCOMPARE(rightUp.count(), 0);
    QVERIFY(keyboard.key(60)->held());
    QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
    QCOMPARE(rightUp.count(), 1);
    QCOMPARE(rightUp.at(0).at(0).toInt(), 60);
    QVERIFY(!keyboard.key(60)->held());
}

QTEST_MAIN(PianoKeyboardTest)
#include "PianoKeyboardTest.moc"
