/*
 * Steps the picture on show: idle 0 to 1, on to 5, then 1 again.
 */
#include "LinkAnimation.h"

namespace trimbelo::link {

void LinkAnimation::toggle() {
    linkOn_ = !linkOn_;
    if (!linkOn_) {
        picture_ = kIdlePicture;
    }
}

void LinkAnimation::tick() {
    if (!linkOn_) {
        return;
    }
    picture_ = picture_ >= kFrames ? 1 : picture_ + 1;
}

} // namespace trimbelo::link
