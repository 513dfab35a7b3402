#pragma once

#include "editors/common/ChangedFlag.h"
#include "editors/common/VelocitySlider.h"
#include "editors/scale/NoteTemplates.h"

#include <string>

namespace trimbelo {

inline constexpr int kProportionalSocketButtons = 8;

// The "Velocity" group of the scale and user sequence advanced dialogs: "Control from
// proportional socket" and the socket buttons "1" to "8".
struct VelocityControl {
    bool on = false;
    int socket = 0; // 0-7, shown 1-8 (a foreign record may name 8-15)

    // Socket button "1" to "8"; numbers outside give socket 0 or 7.
    void pressSocketButton(int buttonNumber);
    // Whether socket button "1" to "8" is shown pressed.
    bool socketButtonPressed(int buttonNumber) const { return buttonNumber == socket + 1; }
};

// The "Velocity" group as the advanced dialogs run it: it acts on the editor's control at
// once, and every change marks the editor changed.
class VelocityControlGroup {
public:
    VelocityControlGroup(VelocityControl& control, ChangedFlag& changed)
        : control_(&control), changed_(&changed) {}

    bool velocityControlled() const { return control_->on; }
    bool socketButtonPressed(int buttonNumber) const {
        return control_->socketButtonPressed(buttonNumber);
    }
    // "Control from proportional socket" toggled.
    void setVelocityControlled(bool on);
    // Socket button "1" to "8".
    void pressSocketButton(int buttonNumber);

protected:
    // What "Defaults" does to the group: velocity control off, socket 1.
    void resetVelocityControl() { *control_ = VelocityControl{}; }
    void markChanged() { changed_->set(); }

private:
    VelocityControl* control_;
    ChangedFlag* changed_;
};

// What the velocity box shows: "skt %d" with the controlling socket + 1 under velocity
// control, else the velocity. Slider and box are enabled only while not controlled.
std::string velocityBoxText(const VelocitySlider& slider, const VelocityControl& control);

// The velocity for the note templates.
NoteVelocity noteVelocity(const VelocitySlider& slider, const VelocityControl& control);

// Sets slider and control from what a record's templates hold.
void setFromNoteVelocity(const NoteVelocity& velocity, VelocitySlider& slider,
                         VelocityControl& control);

} // namespace trimbelo
