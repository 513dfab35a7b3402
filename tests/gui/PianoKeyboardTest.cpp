#include "keyboard/PianoKeyboard.h"
#include "KeyClicks.h"
#include "keyboard/KeyItem.h"
#include "keyboard/KeyboardGeometry.h"

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace trimbelo;
using namespace trimbelo::gui;

class PianoKeyboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chordGeometryFromFrame();
    void frameSizedVariantsShowWhatFits();
    void chordScrollingClampsAndShowsTheTop();
    void scrollBarActionsMoveByKeysAndPages();
    void pianoGeometry();
    void pressesLandOnTheDrawnKeys();
    void labelsFitOnOneLine();
    void focusFrameGoesRoundTheKeyAsItShows();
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
    QCOMPARE(g.keyHeight, 61);
    QCOMPARE(g.visibleKeys, 21);
    // Black keys: 0.6 of 19 and of 61, rounded.
    QCOMPARE(g.blackWidth, 11);
    QCOMPARE(g.blackHeight, 37);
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
    // A maximised window's frame holds all 75 white keys: they widen to fill it.
    const KeyboardGeometry all = keyboardGeometry(KeyboardVariant::UserSequence, 1620, 400, 336);
    QCOMPARE(all.keyWidth, 21);
    QCOMPARE(all.visibleKeys, 77);
    // So do the 50 of a scale keyboard in a frame wider than 50 of its widest keys (32).
    const KeyboardGeometry scale = keyboardGeometry(KeyboardVariant::Scale, 1800, 400, 336);
    QCOMPARE(scale.keyWidth, 36);
    QCOMPARE(scale.visibleKeys, 50);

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

void PianoKeyboardTest::pianoGeometry() {
    // White keys 16 x 100 side by side at full height; black keys 10 x 60 from the top,
    // centred on the boundary of their white neighbours, drawn over them.
    const KeyboardModel chord(KeyboardVariant::Chord);
    KeyboardGeometry g = keyboardGeometry(KeyboardVariant::Chord, 21 * 16, 100, 336);
    QCOMPARE(g.blackWidth, 10);
    QCOMPARE(g.blackHeight, 60);
    struct Rect {
        int note, x, y, width, height;
    };
    const Rect rects[] = {{0, 0, 0, 16, 100},     {1, 11, 0, 10, 60},   {2, 16, 0, 16, 100},
                          {4, 32, 0, 16, 100},    {5, 48, 0, 16, 100},  {6, 59, 0, 10, 60},
                          {60, 560, 0, 16, 100},  {61, 571, 0, 10, 60}, {70, 651, 0, 10, 60},
                          {127, 1184, 0, 16, 100}};
    for (const Rect& r : rects) {
        const KeyRect k = keyRect(chord, g, r.note);
        QVERIFY2(k.x == r.x && k.y == r.y && k.width == r.width && k.height == r.height,
                 qPrintable(QString::number(r.note)));
    }
    // The scale keyboard starts at C1 (note 24).
    const KeyboardModel scale(KeyboardVariant::Scale);
    QCOMPARE(keyRect(scale, g, 24).x, 0);
    QCOMPARE(keyRect(scale, g, 25).x, 11);

    // Hit-testing by the drawn shapes, at a small and a doubled size: the black key wins
    // where it lies over a white key; beside it and below it the white key is hit.
    struct Hit {
        int x, y; // in white key widths and key heights, tenths
        std::optional<int> note;
    };
    const Hit hits[] = {
        {10, 5, 1},   // on the C-D boundary, half way down: C#
        {8, 5, 1},    // 0.2 of a white key left of it: still C#
        {12, 5, 1},   // and right of it
        {6, 5, 0},    // 0.4 left: beside the black key, on C
        {14, 5, 2},   // 0.4 right: on D
        {8, 7, 0},    // below the black key: C
        {12, 7, 2},   // D
        {30, 2, 5},   // no black key between E and F: F's left edge
        {29, 2, 4},   // E's right edge
        {35, 5, 5},   // F
        {40, 5, 6},   // F#
        {20, 3, 3},   // D#
        {125, 9, 21}, // white key 12: A-1
        {-1, 5, std::nullopt},
        {10, 10, std::nullopt}, // below the keys
    };
    for (const int w : {16, 32}) {
        g = keyboardGeometry(KeyboardVariant::Chord, 21 * w, 10 * w, 21 * w);
        for (const Hit& h : hits) {
            const int x = h.x * w / 10;
            const int y = h.y * g.keyHeight / 10;
            QVERIFY2(noteAtPoint(chord, g, x, y) == h.note,
                     qPrintable(QStringLiteral("w %1 at %2, %3").arg(w).arg(x).arg(y)));
        }
    }
    QCOMPARE(noteOfWhiteKey(chord, 74), 127);
    QVERIFY(!noteOfWhiteKey(chord, 75).has_value());
    QCOMPARE(noteOfWhiteKey(scale, 0), 24);
    QCOMPARE(noteOfWhiteKey(scale, 49), 108);
    QVERIFY(!noteOfWhiteKey(scale, 50).has_value());
}

void PianoKeyboardTest::pressesLandOnTheDrawnKeys() {
    // A real press on every black key in view and on the white keys beside and below it,
    // at the usual size and in a window grown wide (the test also runs at scale 2). The
    // points are placed by the white keys alone, as a piano's are: a black key is about
    // 0.6 of a white key across and 0.6 of the height. The picture there agrees.
    const int pitchOfBlack[] = {1, 3, 6, 8, 10};
    for (const QSize size : {QSize(21 * 16, 120), QSize(1100, 240)}) {
        PianoKeyboard keyboard(PianoKeyboard::Config{});
        // No focus frame in the picture.
        keyboard.setFocusPolicy(Qt::NoFocus);
        keyboard.resize(size);
        keyboard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&keyboard));
        QSignalSpy down(&keyboard, &PianoKeyboard::leftPressed);
        QWidget* viewport = keyboard.view()->viewport();
        const QImage picture = keyboard.grab().toImage();
        const double dpr = picture.devicePixelRatio();
        const int top = viewport->mapTo(&keyboard, QPoint(0, 0)).y();
        const int height = viewport->height();
        int blackKeysPressed = 0;
        for (int note = 1; note < 127; ++note) {
            if (std::find(std::begin(pitchOfBlack), std::end(pitchOfBlack), note % 12) ==
                std::end(pitchOfBlack)) {
                continue;
            }
            const auto left = keyboard.keyRectInWidget(note - 1);
            const auto right = keyboard.keyRectInWidget(note + 1);
            if (!left || !right || !keyboard.keyCentre(note)) {
                continue;
            }
            ++blackKeysPressed;
            const double w = left->width();
            const int boundary = right->x();
            struct Press {
                double dx, dy; // from the boundary, in white key widths; down, in heights
                int note;
                bool black;
            };
            const Press presses[] = {
                {-0.2, 0.5, note, true},       {0.2, 0.5, note, true},
                {-0.42, 0.3, note - 1, false}, {0.42, 0.3, note + 1, false},
                {-0.2, 0.75, note - 1, false}, {0.2, 0.75, note + 1, false},
            };
            for (const Press& p : presses) {
                const QPoint at(boundary + static_cast<int>(std::lround(p.dx * w)),
                                top + static_cast<int>(p.dy * height));
                const QString where = QStringLiteral("%1 x %2: note %3 at (%4, %5)")
                                          .arg(size.width())
                                          .arg(size.height())
                                          .arg(p.note)
                                          .arg(at.x())
                                          .arg(at.y());
                QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFrom(&keyboard, at));
                QVERIFY2(
                    !down.isEmpty() && down.last().at(0).toInt() == p.note,
                    qPrintable(where + QStringLiteral(", got %1")
                                           .arg(down.isEmpty() ? -1 : down.last().at(0).toInt())));
                const QColor drawn =
                    picture.pixelColor(QPoint(int(at.x() * dpr), int(at.y() * dpr)));
                QVERIFY2(drawn == (p.black ? QColor(Qt::black) : QColor(Qt::white)),
                         qPrintable(where + QStringLiteral(" drawn ") + drawn.name()));
            }
        }
        QVERIFY(blackKeysPressed >= 14);
    }
}

void PianoKeyboardTest::labelsFitOnOneLine() {
    // The usual sizes of the chord and scale keyboards and of the narrower drum keys, and
    // a window grown wide.
    for (const auto variant :
         {KeyboardVariant::Chord, KeyboardVariant::Scale, KeyboardVariant::Drum}) {
        for (const QSize size : {QSize(21 * 16, 120), QSize(1100, 240)}) {
            PianoKeyboard::Config config;
            config.variant = variant;
            PianoKeyboard keyboard(config);
            keyboard.resize(size);
            keyboard.show();
            QVERIFY(keyboard.labelsFit());
            // Readable, and alike from C0 up: the size of the window's text where there is
            // room for it.
            const int c3 = QFontInfo(keyboard.labelFont(60)).pixelSize();
            QVERIFY2(c3 >= 8, qPrintable(QString::number(c3)));
            QCOMPARE(QFontInfo(keyboard.labelFont(96)).pixelSize(), c3);
            QVERIFY(c3 <= QFontInfo(keyboard.font()).pixelSize());
        }
    }
    // On a deep blue key the label is white, on a red one black.
    PianoKeyboard::Config config;
    config.keyFill = [](int note) {
        return note == 60 ? chordNoteTint(false, 127)
                          : (note == 72 ? kHighlightRed : plainKeyFill(note));
    };
    PianoKeyboard keyboard(config);
    keyboard.resize(21 * 16, 120);
    keyboard.show();
    const QImage picture = keyboard.grab().toImage();
    // Pixels of the label's area near white (or near black), the text being smoothed.
    const auto labelPixels = [&](int note, bool white) {
        const KeyRect area = labelArea(keyboard.geometry());
        const QRect key = *keyboard.keyRectInWidget(note);
        const qreal dpr = picture.devicePixelRatio();
        int count = 0;
        for (int y = area.y; y < area.y + area.height; ++y) {
            for (int x = key.x() + area.x; x < key.x() + area.x + area.width; ++x) {
                const QColor c = picture.pixelColor(QPoint(int(x * dpr), int(y * dpr)));
                const int low = std::min({c.red(), c.green(), c.blue()});
                const int high = std::max({c.red(), c.green(), c.blue()});
                count += (white ? low > 200 : high < 80) ? 1 : 0;
            }
        }
        return count;
    };
    QVERIFY(labelPixels(60, true) > 3);
    QCOMPARE(labelPixels(60, false), 0);
    QVERIFY(labelPixels(72, false) > 3);
    QCOMPARE(labelPixels(72, true), 0);
}

void PianoKeyboardTest::focusFrameGoesRoundTheKeyAsItShows() {
    PianoKeyboard keyboard(PianoKeyboard::Config{});
    keyboard.resize(21 * 16, 120);
    keyboard.show();
    QApplication::setActiveWindow(&keyboard);
    QVERIFY(QTest::qWaitForWindowActive(&keyboard));
    keyboard.setFocus(Qt::TabFocusReason);
    keyboard.setFocusNote(64); // E3, with D#3 lying over its upper left
    const QImage picture = keyboard.grab().toImage();
    const qreal dpr = picture.devicePixelRatio();
    const auto at = [&](int x, int y) {
        return picture.pixelColor(QPoint(int(x * dpr), int(y * dpr)));
    };
    const QRect black = *keyboard.keyRectInWidget(63);
    const QRect white = *keyboard.keyRectInWidget(64);
    const QColor focus(0, 120, 215);
    // Beside the black key, and along E3's left edge below it; the black key on top.
    QCOMPARE(at(black.x() + keyboard.geometry().blackWidth, black.center().y()), focus);
    QCOMPARE(at(white.left() + 1, white.bottom() - 10), focus);
    QCOMPARE(at(black.center().x(), black.center().y()), QColor(Qt::black));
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
    // Inside the key, clear of its frame, its label and the black keys.
    const QPoint inside(keyboard.keyRectInWidget(60)->x() + 3, keyboard.geometry().keyHeight / 4);
    QCOMPARE(picture.pixelColor(inside * picture.devicePixelRatio()), QColor(255, 0, 0));
    const QPoint plain(keyboard.keyCentre(62)->x(), inside.y());
    QCOMPARE(picture.pixelColor(plain * picture.devicePixelRatio()), QColor(255, 255, 255));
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
