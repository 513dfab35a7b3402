/*
 * Applies the velocity group's commands and converts between the slider and control pair and the
 * NoteVelocity kept in note templates. The group writes through its pointer into the shared
 * VelocityControl and then marks the change, even when the value stays the same.
 */
#include "editors/scale/VelocityControl.h"

#include "common/Format.h"
#include "common/Texts.h"

#include <algorithm>

namespace trimbelo {

void VelocityControl::pressSocketButton(int buttonNumber) {
    // Button 8 gives socket 7, and button 9 gives 7 as well.
    socket = std::clamp(buttonNumber - 1, 0, kProportionalSocketButtons - 1);
}

void VelocityControlGroup::setVelocityControlled(bool on) {
    control_->on = on;
    markChanged();
}

void VelocityControlGroup::pressSocketButton(int buttonNumber) {
    control_->pressSocketButton(buttonNumber);
    markChanged();
}

std::string velocityBoxText(const VelocitySlider& slider, const VelocityControl& control) {
    return control.on ? formatText(texts::kSocketVelocityBox, control.socket + 1) : slider.text();
}

NoteVelocity noteVelocity(const VelocitySlider& slider, const VelocityControl& control) {
    NoteVelocity v;
    v.velocity = static_cast<std::uint8_t>(slider.position());
    v.controlled = control.on;
    v.controllingSocket = static_cast<std::uint8_t>(control.socket);
    return v;
}

void setFromNoteVelocity(const NoteVelocity& velocity, VelocitySlider& slider,
                         VelocityControl& control) {
    // Under velocity control the stored velocity is ignored, and the slider rests at its default.
    slider.move(velocity.controlled ? VelocitySlider::kDefault : velocity.velocity);
    control.on = velocity.controlled;
    control.socket = velocity.controlled ? velocity.controllingSocket : 0;
}

} // namespace trimbelo
