#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace trimbelo::gui {

// The panel at the foot of the main window: how much of the memory card the
// configuration takes, and the card's size.
class FuelGauge : public QWidget {
    Q_OBJECT
public:
    explicit FuelGauge(QWidget* parent);

    // GaugePositionMessage: 0-100 (more shows a full bar).
    void setPosition(int percent);
    // The position with what it stands for, in the tooltip and for a screen reader:
    // "40% of the card in use (820 of 2048 bytes)".
    void showUsage(int percent, unsigned usedBytes, unsigned cardSizeBytes);
    // GaugeTextMessage for the size text.
    void setCardSizeText(const QString& text);

    int position() const;
    QString cardSizeText() const;

private:
    QProgressBar* bar_;
    QLabel* sizeText_;
};

// "16 Kbit" for 2048, "64 Kbit" for 8192, "4 Kbit" for anything else (cardSizeText, as the
// user sees it).
QString cardSizeName(unsigned cardSizeBytes);

} // namespace trimbelo::gui
