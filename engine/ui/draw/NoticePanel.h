#pragma once
#include <string>

namespace engine {

// One notice over the game, in the pause panel's style: its text and an OK button that
// has the keyboard's and the gamepad's focus, so Enter or A closes it too.
class NoticePanel {
public:
    // Shows `text` for this frame; true once the player has closed it.
    bool Show(const std::string& text);
};

}  // namespace engine
