#include "FuelGauge.h"

#include "UiText.h"
#include "common/Texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <cstdint>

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
    auto* full = new QLabel(ui(texts::kGaugeFull), this);
    full->setObjectName("gaugeFull");
    auto* sizeLabel = new QLabel(ui(texts::kCardSizeLabel), this);
    sizeLabel->setObjectName("cardSizeLabel");
    sizeText_ = new QLabel(this);
    sizeText_->setObjectName("cardSizeText");
    layout->addWidget(empty);
    layout->addWidget(bar_, 1);
    layout->addWidget(full);
    layout->addSpacing(16);
    layout->addWidget(sizeLabel);
    layout->addWidget(sizeText_);
}

void FuelGauge::setPosition(int percent) {
    bar_->setValue(std::clamp(percent, 0, 100));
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

int gaugePercent(unsigned usedBytes, unsigned cardSizeBytes) {
    if (cardSizeBytes == 0) {
        return 100;
    }
    const double percent = static_cast<double>(static_cast<std::uint16_t>(usedBytes)) /
                           static_cast<double>(cardSizeBytes) * 100.0;
    return static_cast<int>(percent);
}

QString cardSizeName(unsigned cardSizeBytes) {
    switch (cardSizeBytes) {
    case 2048:
        return ui(texts::kCard16Kbit);
    case 8192:
        return ui(texts::kCard64Kbit);
    default:
        return ui(texts::kCard4Kbit);
    }
}

} // namespace trimbelo::gui
