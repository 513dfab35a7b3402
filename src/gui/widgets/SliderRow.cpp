/*
 * Lays out a label, a slider, a second label and a value box in one row, and passes the slider's
 * valueChanged on as moved(). A user's move changes the slider alone: the box keeps its text until
 * show() or setBoxText() is called.
 */
#include "widgets/SliderRow.h"

#include "common/Texts.h"
#include "shared/UiText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace trimbelo::gui {

SliderRow::SliderRow(const Range& range, std::string_view lowText, std::string_view highText,
                     QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    low_ = new QLabel(ui(lowText), this);
    low_->setObjectName("lowLabel");
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName("slider");
    slider_->setRange(range.minimum, range.maximum);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(range.tick);
    slider_->setSingleStep(range.singleStep);
    // A page step goes from one tick mark to the next, 10 positions with the default Range.
    slider_->setPageStep(range.tick);
    slider_->setMinimumWidth(120);
    high_ = new QLabel(ui(highText), this);
    high_->setObjectName("highLabel");
    box_ = new QLineEdit(this);
    box_->setObjectName("valueBox");
    box_->setReadOnly(true);
    box_->setFocusPolicy(Qt::NoFocus);
    box_->setAlignment(Qt::AlignRight);
    box_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    layout->addWidget(low_);
    layout->addWidget(slider_, 1);
    layout->addWidget(high_);
    layout->addSpacing(6);
    layout->addWidget(box_);
    connect(slider_, &QSlider::valueChanged, this, &SliderRow::moved);

    // Named for a screen reader after the group it sits in ("Note Velocity"), or after
    // its ends where it has none.
    QString name;
    // The nearest enclosing group with a title wins; one with an empty title is passed over. This
    // runs once, so the parent must already have its title here.
    for (QWidget* w = parent; w != nullptr && name.isEmpty(); w = w->parentWidget()) {
        if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            name = QString(group->title()).remove('&');
        }
    }
    if (name.isEmpty()) {
        name = fillText(texts::kSliderEnds, {low_->text(), high_->text()});
    }
    slider_->setAccessibleName(name);
    box_->setAccessibleName(fillText(texts::kSliderValue, {name}));
}

void SliderRow::show(int position, const QString& boxText) {
    // moved() is wired to valueChanged, which setValue() emits too; without the blocker show()
    // would be reported as a user's move.
    const QSignalBlocker block(slider_);
    slider_->setValue(position);
    box_->setText(boxText);
}

void SliderRow::setBoxText(const QString& text) {
    box_->setText(text);
}

} // namespace trimbelo::gui
