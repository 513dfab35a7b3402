/*
 * Holds a note velocity, clamped on each move, and gives it as decimal text.
 */
#include "editors/common/VelocitySlider.h"

#include <algorithm>

namespace trimbelo {

void VelocitySlider::move(int position) {
    position_ = std::clamp(position, kMin, kMax);
}

std::string VelocitySlider::text() const {
    return std::to_string(position_);
}

} // namespace trimbelo
