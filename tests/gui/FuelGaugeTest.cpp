/*
 * Checks how card usage becomes a percentage and a gauge position, and how card sizes are named.
 */
#include "mainwindow/FuelGauge.h"
#include "device/CardSize.h"

#include <QTest>

using namespace trimbelo::gui;

class FuelGaugeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void percentAndSizeNames();
};

void FuelGaugeTest::percentAndSizeNames() {
    QCOMPARE(trimbelo::cardUsagePercent(1024, 2048), 50);
    QCOMPARE(trimbelo::cardUsagePercent(2047, 2048), 99); // cut, not rounded
    QCOMPARE(trimbelo::cardUsagePercent(81, 8192), 0);
    // A configuration that does not fit shows a full bar.
    FuelGauge gauge(nullptr);
    // 3000 of 2048 bytes is about 146%, yet the gauge stops at 100.
    gauge.setPosition(trimbelo::cardUsagePercent(3000, 2048));
    QCOMPARE(gauge.position(), 100);
    QCOMPARE(cardSizeName(2048), QString("16 Kbit"));
    QCOMPARE(cardSizeName(8192), QString("64 Kbit"));
    QCOMPARE(cardSizeName(512), QString("4 Kbit"));
    // 1000 bytes gets the same name as 512.
    QCOMPARE(cardSizeName(1000), QString("4 Kbit"));
}

QTEST_MAIN(FuelGaugeTest)
#include "FuelGaugeTest.moc"
