#include "keyboard/KeyboardAccessible.h"

#include "common/Texts.h"
#include "editors/keyboard/KeyColours.h"
#include "functions/NoteNames.h"
#include "keyboard/PianoKeyboard.h"
#include "shared/UiText.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <map>

namespace trimbelo::gui {

namespace {

// One key: no QObject of its own, so it names itself through its keyboard. Its press
// action plays the key as Space on the focused key does.
class KeyAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    KeyAccessible(PianoKeyboard* keyboard, int note) : keyboard_(keyboard), note_(note) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override {
        if (!keyboard_ || !keyboard_->isEnabled()) {
            return {};
        }
        return {pressAction()};
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && keyboard_ && keyboard_->isEnabled()) {
            keyboard_->pressKeyAction(note_);
        }
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        return name == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
    }

    // The QPointer empties itself when the widget is destroyed, and a client may still hold the
    // key then. Methods that read from the keyboard therefore test it first.
    bool isValid() const override { return !keyboard_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return keyboard_ ? keyboard_->window()->windowHandle() : nullptr;
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(keyboard_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !keyboard_) {
            return {};
        }
        const QString name = QString::fromStdString(noteName(note_));
        // A key the editor colours is one it has selected (a note of the chord, the sound).
        return keyboard_->keyFill(note_) == plainKeyFill(note_)
                   ? name
                   : fillText(texts::kKeySelected, {name});
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!keyboard_) {
            return {};
        }
        // Qt expects screen coordinates here. A key out of view has no rectangle, so it reports an
        // empty one.
        const auto r = keyboard_->keyRectInWidget(note_);
        return r ? QRect(keyboard_->mapToGlobal(r->topLeft()), r->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::PushButton; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        if (keyboard_) {
            s.focused = keyboard_->hasFocus() && keyboard_->focusNote() == note_;
            // A key counts as visible while its centre is in the view, even if its edge is cut
            // off.
            s.invisible = !keyboard_->keyCentre(note_).has_value();
            s.offscreen = s.invisible;
        }
        return s;
    }

private:
    QPointer<PianoKeyboard> keyboard_;
    int note_;
};

// The keyboard: a group whose children are its keys, from the lowest note up.
class KeyboardInterface : public QAccessibleWidget {
public:
    explicit KeyboardInterface(PianoKeyboard* keyboard)
        : QAccessibleWidget(keyboard, QAccessible::Grouping), keyboard_(keyboard) {}
    ~KeyboardInterface() override {
        // Registration put the key interfaces in Qt's cache, so they must be deleted by id.
        for (const auto& entry : keys_) {
            QAccessible::deleteAccessibleInterface(entry.second);
        }
    }

    int childCount() const override { return keyCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= keyCount()) {
            return nullptr;
        }
        // Handing out the same interface for the same index lets indexOfChild() match by pointer.
        const auto found = keys_.find(index);
        if (found != keys_.end()) {
            return QAccessible::accessibleInterface(found->second);
        }
        auto* key = new KeyAccessible(keyboard_, keyboard_->model().firstNote() + index);
        keys_[index] = QAccessible::registerAccessibleInterface(key);
        return key;
    }
    // Finds only keys that child() has already made, since the map holds no others.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& entry : keys_) {
            if (QAccessible::accessibleInterface(entry.second) == child) {
                return entry.first;
            }
        }
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        if (!keyboard_->hasFocus()) {
            return nullptr;
        }
        return child(keyboard_->focusNote() - keyboard_->model().firstNote());
    }

private:
    // Both end notes count, hence the 1: notes 36 to 96 would give 61 keys.
    int keyCount() const {
        return keyboard_->model().lastNote() - keyboard_->model().firstNote() + 1;
    }

    PianoKeyboard* keyboard_;
    // Child index to Qt's id, filled lazily by the const child().
    mutable std::map<int, QAccessible::Id> keys_;
};

QAccessibleInterface* keyboardFactory(const QString&, QObject* object) {
    // Qt offers the factory objects of other classes too; null leaves those to other factories.
    if (auto* keyboard = qobject_cast<PianoKeyboard*>(object)) {
        return new KeyboardInterface(keyboard);
    }
    return nullptr;
}

} // namespace

void installKeyboardAccessible() {
    // A static local is initialised once, so every keyboard's constructor may call this.
    static const bool installed = [] {
        QAccessible::installFactory(keyboardFactory);
        return true;
    }();
    (void)installed;
}

} // namespace trimbelo::gui
