#pragma once

namespace trimbelo::link {

// The button and the picture: the link's state and the picture on show. Picture 0 is the
// idle link, 1 to 5 the frames of the running link; the timer turns them while the link
// runs, one frame a tick, and the idle picture comes back when the link stops.
class LinkAnimation {
public:
    static constexpr int kIdlePicture = 0;
    static constexpr int kFrames = 5;
    static constexpr int kPictures = kFrames + 1;
    static constexpr int kTickMs = 170; // one turn every 850 ms

    bool linkOn() const { return linkOn_; }
    int picture() const { return picture_; }

    // The button: starts or stops the link.
    void toggle();
    // The timer: the next frame while the link runs; nothing while it is off.
    void tick();

private:
    bool linkOn_ = false;
    int picture_ = kIdlePicture;
};

} // namespace trimbelo::link
