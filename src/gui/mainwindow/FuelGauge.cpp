/*
 * Lays out a labelled percentage bar with the card size beside it, and shows what callers pass in.
 * The widget keeps no figures of its own: the getters read back what the bar and the size label
 * display.
 */
#include "mainwindow/FuelGauge.h"

#include "common/Texts.h"
#include "device/CardSize.h"
#include "shared/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace trimbelo::gui {

FuelGauge::FuelGauge(QWidget* parent) : QWidget(parent) {
    setObjectName("fuelGauge");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* empty = new QLabel(ui(texts::kGaugeEmpty), this);
    empty->setObjectName("gaugeEmpty");
    bar_ = new QProgressBar(this);
    bar_->setObjectName("gaugeBar");
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    bar_->setMinimumWidth(160);
    bar_->setAccessibleName(ui(texts::kGaugeName));
    auto* full = new QLabel(ui(texts::kGaugeFull), this);
    full->setObjectName("gaugeFull");
    auto* sizeLabel = new QLabel(ui(texts::kCardSizeLabel), this);
    sizeLabel->setObjectName("cardSizeLabel");
    sizeText_ = new QLabel(this);
    sizeText_->setObjectName("cardSizeText");
    layout->addWidget(empty);
    // The stretch of 1 gives the bar the spare width when the row grows.
    layout->addWidget(bar_, 1);
    layout->addWidget(full);
    layout->addSpacing(16);
    layout->addWidget(sizeLabel);
    layout->addWidget(sizeText_);
}

void FuelGauge::setPosition(int percent) {
    // QProgressBar ignores a value outside its range and would keep the old one, so 130 is clamped
    // to 100 and -5 to 0.
    bar_->setValue(std::clamp(percent, 0, 100));
}

void FuelGauge::showUsage(int percent, unsigned usedBytes, unsigned cardSizeBytes) {
    setPosition(percent);
    // The text takes the percentage as given: with 130 the bar stands at 100 while the tooltip
    // says 130.
    const QString said =
        fillText(texts::kGaugeTip, {QString::number(percent), QString::number(usedBytes),
                                    QString::number(cardSizeBytes)});
    bar_->setToolTip(said);
    bar_->setAccessibleDescription(said);
}

void FuelGauge::setCardSizeText(const QString& text) {
    sizeText_->setText(text);
}

int FuelGauge::position() const {
    return bar_->value();
}

QString FuelGauge::cardSizeText() const {
    return sizeText_->text();
}

QString cardSizeName(unsigned cardSizeBytes) {
    return ui(trimbelo::cardSizeText(cardSizeBytes));
}

} // namespace trimbelo::gui
