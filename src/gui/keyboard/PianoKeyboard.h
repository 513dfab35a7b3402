#pragma once

#include "editors/keyboard/KeyColours.h"
#include "editors/keyboard/KeyboardModel.h"
#include "keyboard/KeyboardGeometry.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QGraphicsView;
class QScrollBar;
class QTimer;

namespace trimbelo::gui {

class KeyItem;
class KeyboardScene;

// The piano keyboard of the editors, drawn as a piano: one key item per note in a graphics
// scene, white keys full height and narrower, shorter black keys on top of them
// (KeyboardGeometry), a scroll bar in white keys, the octave labels, and the key colours
// of the owning editor. Each
// editor configures one; what a key press means is the editor's (the signals below).
class PianoKeyboard : public QWidget {
    Q_OBJECT
public:
    struct Config {
        KeyboardVariant variant = KeyboardVariant::Chord;
        // A key's fill colour, from the editor's state; plain white and black without.
        std::function<Rgb(int note)> keyFill;
        // The channels whose lamps KeyboardRefresh lights (ChannelIndicatorOn for each).
        std::function<std::vector<int>()> channelsInUse;
        // Whether a held key shows pressed (the scale keyboard's press is not passed on).
        bool pressShowsKey = true;
        // Whether a double click arrives as a second press; the digital output keyboard
        // passes it on unchanged, so only its release counts.
        bool doubleClickAsPress = true;
        // Whether every key event also emits EditorRefresh (digital output, multiple
        // chord and user sequence keyboards).
        bool editorRefreshOnKeyEvents = false;
        // What a key's accessible press does instead of a press and release as Space
        // gives them (the scale keyboard, whose presses drag a range).
        std::function<void(int note)> pressAction;
    };

    explicit PianoKeyboard(Config config, QWidget* parent = nullptr);
    ~PianoKeyboard() override;

    const Config& config() const { return config_; }
    const KeyboardModel& model() const { return model_; }
    const KeyboardGeometry& geometry() const { return geometry_; }
    QScrollBar* scrollBar() const { return scrollBar_; }
    QGraphicsView* view() const { return view_; }
    KeyItem* key(int note) const;

    Rgb keyFill(int note) const;
    // The font of a C key's octave label: one line that fits the key.
    QFont labelFont(int note) const;
    // Whether every label fits its key at the present size (the keys can be too small).
    bool labelsFit() const;

    int scrollPosition() const { return model_.scrollPosition(); }
    // Sets the scroll position (clamped) and brings the keys there.
    void scrollTo(int position);
    // The scroll bar's arrows and page areas.
    void lineLeft();
    void lineRight();
    void pageLeft();
    void pageRight();

    // Where a key's centre is in this widget, or nothing when it is out of view.
    std::optional<QPoint> keyCentre(int note) const;
    // A key's rectangle in this widget, or nothing when it is out of view.
    std::optional<QRect> keyRectInWidget(int note) const;

    // The key the keyboard's focus is on: the arrow keys move it (the view follows), and
    // Space plays or toggles it as a left click would.
    int focusNote() const { return focusNote_; }
    void setFocusNote(int note);
    // A key's accessible press (a screen reader's "activate", switch access): the focus
    // goes to the key and it is played as Space plays it, held for a moment so that it
    // sounds; or the editor's own pressAction.
    void pressKeyAction(int note);
    // The note under a point of this widget, or nothing.
    std::optional<int> noteAt(const QPoint& point) const;
    // The key in view at a point of the scene, or nothing.
    KeyItem* keyAtScene(const QPointF& scenePos) const;

    // KeyboardRefresh, queued: any part of the editor asks for it after changing what the
    // keys show.
    void postKeyboardRefresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    // Brings the keys to the scroll position, reports the channels in use and repaints
    // every key.
    void KeyboardRefresh();

Q_SIGNALS:
    void leftPressed(int note);
    void leftReleased(int note);
    void rightPressed(int note);
    void rightReleased(int note);
    // While a button is held: the pointer came onto another key, or moved outside the keys
    // (screen position, for the editor's edge scrolling).
    void pointerEnteredKey(int note);
    void pointerMovedOutside(const QPoint& screenPos);
    // To the owning editor.
    void EditorRefresh();
    void ChannelIndicatorOn(int channel);
    void ChannelIndicatorOff(int channel);
    // After every KeyboardRefresh (the drum editor selects its sound then).
    void refreshed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // From the scene, which handles the mouse.
    friend class KeyboardScene;
    void keyPressed(int note, Qt::MouseButton button);
    void keyDoubleClicked(int note, Qt::MouseButton button);
    void keyReleased(int note, Qt::MouseButton button);
    void pointerMoved(const QPointF& scenePos, const QPoint& screenPos);

    void layoutKeys();
    void fitLabelFonts();
    void showScrollPosition();
    void scrollActionTriggered(int action);
    int templateWidth() const;
    // Scrolls so that the note's key is in view.
    void bringIntoView(int note);
    // The key held by Space or by the accessible press is let go: the release goes to the
    // key it pressed.
    void releaseSpace();

    Config config_;
    KeyboardModel model_;
    KeyboardGeometry geometry_;
    bool userScrolled_ = false;
    std::map<int, QFont> labelFonts_;
    KeyboardScene* scene_;
    QGraphicsView* view_;
    QScrollBar* scrollBar_;
    std::vector<KeyItem*> keys_;
    int lastEnteredNote_ = -1;
    int focusNote_ = 60;
    // The key held by Space or by the accessible press, or -1.
    int spaceNote_ = -1;
    QTimer* actionRelease_;
    bool refreshPosted_ = false;
};

} // namespace trimbelo::gui
