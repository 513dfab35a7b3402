/*
 * Checks how a file name becomes the bracketed label and the window caption. The rows of
 * label_data() run through label(), which compares the shortened text and its length. Names of up
 * to 50 characters stay whole; a longer one keeps its last part with as much of its start as fits,
 * or just its tail when that part is too long.
 */
#include "mainwindow/TitleBar.h"

#include <QTest>

using trimbelo::gui::titleLabel;
using trimbelo::gui::windowCaption;

class TitleBarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void label_data();
    void label();
    void caption();
};

void TitleBarTest::label_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    const QString head40 = QString("/home/user/configurations/live/").leftJustified(40, 'x');
    const QString name51 = head40 + "/" + "abcdefghij";
    QTest::newRow("untitled") << ""
                              << "[untitled]";
    QTest::newRow("short") << "/tmp/a.VRZ"
                           << "[/tmp/a.VRZ]";
    QTest::newRow("50 characters") << QString(50, 'a') << "[" + QString(50, 'a') + "]";
    // 51 characters, the last separator at position 40: the first 32 characters, " ... ",
    // the last 10.
    QTest::newRow("51, separator at 40") << name51 << "[" + name51.left(32) + " ... abcdefghij]";
    QTest::newRow("no separator") << QString(60, 'b') << "[..." + QString(45, 'b') + "]";
    QTest::newRow("separator only first")
        << "/" + QString(59, 'c') << "[..." + QString(45, 'c') + "]";
    // A last part of more than 42 characters never takes characters before the start.
    QTest::newRow("last part of 43") << "/ab/" + QString(43, 'd') + ".VRZ"
                                     << "[..." + QString(41, 'd') + ".VRZ]";
    // 42 is the limit for the last part: it leaves 42 - 42 = 0 characters for the start, so the
    // label opens with the bare " ... ".
    QTest::newRow("last part of 42")
        << QString(10, 'e') + "/" + QString(42, 'f') << "[ ... " + QString(42, 'f') + "]";
}

void TitleBarTest::label() {
    QFETCH(QString, name);
    QFETCH(QString, label);
    QCOMPARE(titleLabel(name), label);
    // 50 characters kept whole plus the two brackets make the longest label, 52.
    QVERIFY(titleLabel(name).size() <= 52);
}

void TitleBarTest::caption() {
    QCOMPARE(windowCaption("", false), QString("Trimbelo Configuration Builder - [untitled]"));
    QCOMPARE(windowCaption("/x.VRZ", true), QString("Trimbelo Configuration Builder - [/x.VRZ]*"));
}

QTEST_MAIN(TitleBarTest)
#include "TitleBarTest.moc"
