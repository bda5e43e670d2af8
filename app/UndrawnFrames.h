#pragma once

namespace app {

// While one lives, the frames run with nothing to draw them: animators write no poses and
// effects make no particles. The game reads neither, so it plays the same; at the end both
// are as they were, and the next drawn frame shows the poses of its moment.
class UndrawnFrames {
public:
    UndrawnFrames();
    ~UndrawnFrames();
    UndrawnFrames(const UndrawnFrames&) = delete;
    UndrawnFrames& operator=(const UndrawnFrames&) = delete;

private:
    bool posing_;
    bool particles_;
};

}  // namespace app
