#include "keyboard/PianoKeyboard.h"

#include "common/Texts.h"
#include "keyboard/KeyItem.h"
#include "keyboard/KeyboardAccessible.h"
#include "keyboard/KeyboardScene.h"
#include "shared/UiText.h"

#include <QAccessible>
#include <QFontInfo>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace trimbelo::gui {

namespace {
// The keyboard's template: 191 x 51 dialog units (a horizontal unit is a quarter of the
// font's average character width, a vertical one an eighth of its height).
constexpr int kTemplateWidthUnits = 191;
constexpr int kTemplateHeightUnits = 51;
// How long the accessible press holds a key, as a click animated by Qt lasts.
constexpr int kActionHoldMs = 150;
// Labels are never drawn smaller than this.
constexpr int kSmallestLabelPixels = 6;

bool fitsIn(const QFont& font, const KeyRect& area, const QString& label) {
    const QFontMetrics m(font);
    return m.height() <= area.height && m.horizontalAdvance(label) <= area.width;
}
} // namespace

PianoKeyboard::PianoKeyboard(Config config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), model_(config_.variant) {
    setObjectName("pianoKeyboard");
    installKeyboardAccessible();
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(ui(texts::kKeyboardName));
    setAccessibleDescription(ui(texts::kKeyboardHelp));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    scene_ = new KeyboardScene(*this);
    view_ = new QGraphicsView(scene_, this);
    view_->setObjectName("keyboardView");
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view_->setBackgroundBrush(palette().window());
    view_->setRenderHint(QPainter::Antialiasing, false);
    view_->setMouseTracking(false);
    view_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The keyboard itself takes the focus; its view and scroll bar are its parts.
    view_->setFocusPolicy(Qt::NoFocus);
    view_->viewport()->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(view_, 1);

    scrollBar_ = new QScrollBar(Qt::Horizontal, this);
    scrollBar_->setObjectName("keyboardScrollBar");
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollBar_->setAccessibleName(ui(texts::kKeyboardPosition));
    layout->addWidget(scrollBar_);
    connect(scrollBar_, &QScrollBar::actionTriggered, this, &PianoKeyboard::scrollActionTriggered);

    actionRelease_ = new QTimer(this);
    actionRelease_->setSingleShot(true);
    actionRelease_->setInterval(kActionHoldMs);
    connect(actionRelease_, &QTimer::timeout, this, &PianoKeyboard::releaseSpace);

    focusNote_ = std::clamp(focusNote_, model_.firstNote(), model_.lastNote());
    for (int note = model_.firstNote(); note <= model_.lastNote(); ++note) {
        auto* key = new KeyItem(*this, note);
        key->setZValue(isBlackKey(note) ? 1 : 0);
        scene_->addItem(key);
        keys_.push_back(key);
    }
    showScrollPosition();
}

PianoKeyboard::~PianoKeyboard() = default;

int PianoKeyboard::templateWidth() const {
    // Multiplying before dividing keeps the precision: an average character width of 6 gives 1146
    // / 4 = 286 pixels.
    return kTemplateWidthUnits * fontMetrics().averageCharWidth() / 4;
}

QSize PianoKeyboard::sizeHint() const {
    return QSize(templateWidth(), kTemplateHeightUnits * fontMetrics().height() / 8);
}

QSize PianoKeyboard::minimumSizeHint() const {
    // Leaves 8 pixels for each white key of the template, and 48 pixels of key height above the
    // scroll bar.
    return QSize(kTemplateWhiteKeys * 8, scrollBar_->sizeHint().height() + 2 * 24);
}

KeyItem* PianoKeyboard::key(int note) const {
    if (!model_.holdsNote(note)) {
        return nullptr;
    }
    return keys_[static_cast<std::size_t>(note - model_.firstNote())];
}

Rgb PianoKeyboard::keyFill(int note) const {
    return config_.keyFill ? config_.keyFill(note) : plainKeyFill(note);
}

void PianoKeyboard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutKeys();
}

void PianoKeyboard::layoutKeys() {
    const QSize area = view_->size();
    const KeyboardGeometry g =
        keyboardGeometry(config_.variant, area.width(), area.height(), templateWidth());
    if (g.visibleKeys != geometry_.visibleKeys || g.keyWidth != geometry_.keyWidth) {
        // A frame of another width shows another number of keys: the scroll bar follows,
        // and a position the user chose is kept as far as it can be.
        const int position = model_.scrollPosition();
        model_ = KeyboardModel(config_.variant, g.visibleKeys);
        if (userScrolled_) {
            model_.scrollTo(position);
        }
    }
    geometry_ = g;
    fitLabelFonts();
    for (KeyItem* k : keys_) {
        const KeyRect r = keyRect(model_, g, k->note());
        k->place(QRect(r.x, r.y, r.width, r.height));
    }
    showScrollPosition();
}

void PianoKeyboard::fitLabelFonts() {
    // Each label at the largest size, no larger than the window's text, at which it fits
    // its key on one line: the same for "C0" to "C8", smaller only for "C-2" and "C-1"
    // where the keys are narrow.
    const KeyRect area = labelArea(geometry_);
    const int largest =
        std::max(kSmallestLabelPixels, std::min(area.height, QFontInfo(font()).pixelSize()));
    labelFonts_.clear();
    for (int note = model_.firstNote(); note <= model_.lastNote(); ++note) {
        const auto label = keyLabel(note);
        if (!label) {
            continue;
        }
        const QString text = QString::fromStdString(*label);
        QFont f = font();
        int pixels = largest;
        f.setPixelSize(pixels);
        while (pixels > kSmallestLabelPixels && !fitsIn(f, area, text)) {
            f.setPixelSize(--pixels);
        }
        labelFonts_[note] = f;
    }
}

QFont PianoKeyboard::labelFont(int note) const {
    const auto found = labelFonts_.find(note);
    return found != labelFonts_.end() ? found->second : font();
}

bool PianoKeyboard::labelsFit() const {
    const KeyRect area = labelArea(geometry_);
    return std::all_of(labelFonts_.begin(), labelFonts_.end(), [&](const auto& entry) {
        return fitsIn(entry.second, area, QString::fromStdString(*keyLabel(entry.first)));
    });
}

void PianoKeyboard::showScrollPosition() {
    // The bar is only being told the model's state, so its change signals stay quiet.
    const QSignalBlocker block(scrollBar_);
    scrollBar_->setRange(0, model_.largestPosition());
    scrollBar_->setPageStep(model_.page());
    scrollBar_->setSingleStep(1);
    scrollBar_->setValue(model_.scrollPosition());
    const QSize area = view_->size();
    // The rectangle is exactly as large as the view, so its left edge lands at the view's left
    // edge: position 10 with keys 20 wide starts at x 200. keyAtScene() also relies on it as the
    // limit of what is in view.
    view_->setSceneRect(stripOffset(model_, geometry_.keyWidth), 0, area.width(), area.height());
}

void PianoKeyboard::scrollActionTriggered(int action) {
    // Qt emits actionTriggered after moving the slider position but before the value takes it
    // over, so the slot can still decide where the bar ends up.
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        model_.lineRight();
        break;
    case QAbstractSlider::SliderSingleStepSub:
        model_.lineLeft();
        break;
    case QAbstractSlider::SliderPageStepAdd:
        model_.pageRight();
        break;
    case QAbstractSlider::SliderPageStepSub:
        model_.pageLeft();
        break;
    case QAbstractSlider::SliderToMinimum:
        model_.scrollTo(0);
        break;
    case QAbstractSlider::SliderToMaximum:
        model_.scrollTo(model_.largestPosition());
        break;
    case QAbstractSlider::SliderMove:
        model_.scrollTo(scrollBar_->sliderPosition());
        break;
    default:
        return;
    }
    userScrolled_ = true;
    // Replaces Qt's own step with the model's result, since Qt sets the value from the slider
    // position once this slot returns.
    scrollBar_->setSliderPosition(model_.scrollPosition());
    showScrollPosition();
}

void PianoKeyboard::scrollTo(int position) {
    // Marks the position as one to keep over a resize. Scrolling done by bringIntoView() comes
    // through here and counts as well.
    userScrolled_ = true;
    model_.scrollTo(position);
    showScrollPosition();
}

void PianoKeyboard::lineLeft() {
    scrollTo(model_.scrollPosition() - 1);
}
void PianoKeyboard::lineRight() {
    scrollTo(model_.scrollPosition() + 1);
}
void PianoKeyboard::pageLeft() {
    scrollTo(model_.scrollPosition() - KeyboardModel::kPageStep);
}
void PianoKeyboard::pageRight() {
    scrollTo(model_.scrollPosition() + KeyboardModel::kPageStep);
}

std::optional<QPoint> PianoKeyboard::keyCentre(int note) const {
    const KeyItem* k = key(note);
    if (k == nullptr) {
        return std::nullopt;
    }
    const QPoint inView = view_->mapFromScene(k->sceneBoundingRect().center());
    // The centre alone decides whether a key is in view; a key cut at the edge still passes while
    // its centre shows.
    if (!view_->viewport()->rect().contains(inView)) {
        return std::nullopt;
    }
    return view_->viewport()->mapTo(this, inView);
}

std::optional<QRect> PianoKeyboard::keyRectInWidget(int note) const {
    const KeyItem* k = key(note);
    if (k == nullptr || !keyCentre(note)) {
        return std::nullopt;
    }
    // The rectangle may reach beyond the view, as only the centre was tested.
    const QRect inView = view_->mapFromScene(k->sceneBoundingRect()).boundingRect();
    return QRect(view_->viewport()->mapTo(this, inView.topLeft()), inView.size());
}

void PianoKeyboard::setFocusNote(int note) {
    // The arrow keys pass the neighbouring note unchecked, so at either end of the keyboard the
    // focus simply stays.
    if (!model_.holdsNote(note)) {
        return;
    }
    focusNote_ = note;
    // Scrolling comes before the focus event, because a screen reader may ask for the key's
    // rectangle at once, and a key out of view has none.
    bringIntoView(note);
    scene_->update();
    if (hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        // The same index from the first note that the accessible interface uses for its children.
        event.setChild(note - model_.firstNote());
        QAccessible::updateAccessibility(&event);
    }
}

void PianoKeyboard::bringIntoView(int note) {
    const int index = whiteKeyIndex(note) - whiteKeyIndex(model_.firstNote());
    // A black key straddles the white key before the one it is counted on.
    const int low = isBlackKey(note) ? index - 1 : index;
    // The last key in view may be cut: only whole keys count as seen.
    const int wholeKeys = std::max(1, view_->width() / std::max(1, geometry_.keyWidth));
    if (low < model_.scrollPosition()) {
        scrollTo(low);
    } else if (index > model_.scrollPosition() + wholeKeys - 1) {
        // Makes the key the last whole one in view: index 30 with 21 whole keys scrolls to 10.
        scrollTo(index - wholeKeys + 1);
    }
}

void PianoKeyboard::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        setFocusNote(focusNote_ - 1);
        break;
    case Qt::Key_Right:
        setFocusNote(focusNote_ + 1);
        break;
    case Qt::Key_Space:
        // Holding Space down sends repeated presses; only the first one plays. A negative
        // spaceNote_ means that Space is not held.
        if (!event->isAutoRepeat() && spaceNote_ < 0) {
            // Recorded before keyPressed(), because a slot may open a box that takes the focus,
            // and focusOutEvent() then needs to know which key to release.
            spaceNote_ = focusNote_;
            if (KeyItem* k = key(spaceNote_)) {
                k->setHeld(true);
            }
            keyPressed(spaceNote_, Qt::LeftButton);
        }
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PianoKeyboard::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        releaseSpace();
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void PianoKeyboard::pressKeyAction(int note) {
    if (!model_.holdsNote(note)) {
        return;
    }
    setFocusNote(note);
    if (config_.pressAction) {
        config_.pressAction(note);
        return;
    }
    // A key still held this way lets go first, as a second Space would find it.
    releaseSpace();
    spaceNote_ = note;
    if (KeyItem* k = key(note)) {
        k->setHeld(true);
    }
    keyPressed(note, Qt::LeftButton);
    actionRelease_->start();
}

void PianoKeyboard::releaseSpace() {
    actionRelease_->stop();
    if (spaceNote_ < 0) {
        return;
    }
    const int note = spaceNote_;
    spaceNote_ = -1;
    if (KeyItem* k = key(note)) {
        k->setHeld(false);
    }
    keyReleased(note, Qt::LeftButton);
}

void PianoKeyboard::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The focus comes to a key in view.
    if (!keyCentre(focusNote_)) {
        if (const auto first = noteOfWhiteKey(model_, model_.scrollPosition())) {
            focusNote_ = *first;
        }
    }
    // Called even when the note is unchanged: it scrolls a partly cut key fully into view and
    // announces the focused key to assistive technology.
    setFocusNote(focusNote_);
}

void PianoKeyboard::focusOutEvent(QFocusEvent* event) {
    // A Space held while the focus went (a box it opened) lets go as a release would.
    releaseSpace();
    QWidget::focusOutEvent(event);
    scene_->update();
}

std::optional<int> PianoKeyboard::noteAt(const QPoint& point) const {
    const QPoint inView = view_->viewport()->mapFrom(this, point);
    if (const KeyItem* k = keyAtScene(view_->mapToScene(inView))) {
        return k->note();
    }
    return std::nullopt;
}

void PianoKeyboard::postKeyboardRefresh() {
    // Requests made before the event loop runs the queued call share a single refresh.
    if (refreshPosted_) {
        return;
    }
    refreshPosted_ = true;
    QMetaObject::invokeMethod(this, &PianoKeyboard::KeyboardRefresh, Qt::QueuedConnection);
}

void PianoKeyboard::KeyboardRefresh() {
    // Reset first, so that a request made by a slot of the signals below queues another refresh
    // instead of being dropped.
    refreshPosted_ = false;
    showScrollPosition();
    if (config_.channelsInUse) {
        for (const int channel : config_.channelsInUse()) {
            Q_EMIT ChannelIndicatorOn(channel);
        }
    }
    scene_->update();
    Q_EMIT refreshed();
}

void PianoKeyboard::keyPressed(int note, Qt::MouseButton button) {
    // The pressed key counts as entered already, so pointerMoved() does not report it again while
    // the pointer stays on it.
    lastEnteredNote_ = note;
    // The keyboard's focus goes where the user played last, mouse or keys.
    focusNote_ = note;
    if (button == Qt::LeftButton) {
        Q_EMIT leftPressed(note);
    } else {
        Q_EMIT rightPressed(note);
    }
    if (config_.editorRefreshOnKeyEvents) {
        Q_EMIT EditorRefresh();
    }
}

void PianoKeyboard::keyDoubleClicked(int note, Qt::MouseButton button) {
    if (config_.doubleClickAsPress) {
        keyPressed(note, button);
    } else if (config_.editorRefreshOnKeyEvents) {
        Q_EMIT EditorRefresh();
    }
}

void PianoKeyboard::keyReleased(int note, Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        Q_EMIT leftReleased(note);
    } else if (button == Qt::RightButton) {
        Q_EMIT rightReleased(note);
    }
    if (config_.editorRefreshOnKeyEvents) {
        Q_EMIT EditorRefresh();
    }
}

KeyItem* PianoKeyboard::keyAtScene(const QPointF& scenePos) const {
    // Keys scrolled out of view are not under the pointer.
    if (!view_->sceneRect().contains(scenePos)) {
        return nullptr;
    }
    // The drawn shapes decide: the strip's sums, which placed the keys.
    const auto note = noteAtPoint(model_, geometry_, static_cast<int>(std::floor(scenePos.x())),
                                  static_cast<int>(std::floor(scenePos.y())));
    return note ? key(*note) : nullptr;
}

void PianoKeyboard::pointerMoved(const QPointF& scenePos, const QPoint& screenPos) {
    const KeyItem* k = keyAtScene(scenePos);
    if (k == nullptr) {
        Q_EMIT pointerMovedOutside(screenPos);
        return;
    }
    // Leaving the keys does not reset the last note. After a press on 60, moving outside and back
    // onto 60 reports no entry, while coming back onto 62 does.
    if (k->note() != lastEnteredNote_) {
        lastEnteredNote_ = k->note();
        Q_EMIT pointerEnteredKey(k->note());
    }
}

} // namespace trimbelo::gui
