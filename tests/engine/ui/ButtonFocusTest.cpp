/*
 * Drives button focus without a pointer: stepping forwards and backwards, activating the focused
 * button, and losing the focus. The fixture builds four buttons whose listeners append their names
 * to a string, so a test can tell which one was pressed.
 */
#include "engine/ui/ButtonFocus.h"

#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiScene.h"

using engine::Button;
using engine::ButtonFocus;
using engine::Vec2;

namespace {

// Buttons in two rows of a 1000×500 screen: A B on top, C below, and one scaled away.
class Focus : public ui_test::UiScene {
protected:
    Focus()
    {
        // B is created before A, so creation order differs from reading order and the tests can
        // tell which of the two the stepping follows.
        for (auto [name, at] : {std::pair{"B", Vec2(100, 150)}, std::pair{"A", Vec2(-100, 150)}, std::pair{"C", Vec2(0, -100)},
                                std::pair{"Closed", Vec2(300, -100)}}) {
            auto& rect = MakeRect(name, at, {80, 60});
            rect.gameObject().AddComponent<engine::Image>();
            Button& b = rect.gameObject().AddComponent<Button>();
            b.onClick.AddListener([this, n = std::string(name)] { clicked += n; });
            buttons[n(name)] = &b;
        }
        buttons[3]->transform().SetLocalScale(0.0f);   // a closed panel's switch
        StepFrames(1);
    }
    // Numbers the buttons in reading order, so the expected indices in the tests follow the layout
    // rather than the order of creation.
    static int n(const std::string& name) { return name == "A" ? 0 : name == "B" ? 1 : name == "C" ? 2 : 3; }
    ButtonFocus& focus() { return app.system<ButtonFocus>(); }

    Button* buttons[4] = {};
    std::string clicked;
};

TEST_F(Focus, StepsGoInReadingOrderWrapAndSkipWhatCannotBePressed)
{
    buttons[1]->interactable = false;
    struct Case {
        int step;
        int expected;
    };
    // With B disabled the steps go to A, over B to C, past the scaled-away button round to A, and
    // backwards round to C.
    for (Case c : {Case{1, 0}, Case{1, 2}, Case{1, 0}, Case{-1, 2}}) {
        focus().Step(c.step);
        EXPECT_EQ(focus().focused(), buttons[c.expected]);
    }
    buttons[1]->interactable = true;
    focus().Step(-1);
    EXPECT_EQ(focus().focused(), buttons[1]) << "B sits right of A in the top row, before C below";
}

TEST_F(Focus, ActivatePressesTheFocusedButtonAsAClickAndAPointerPressDropsTheFocus)
{
    EXPECT_FALSE(focus().Activate()) << "nothing focused yet";
    focus().Step(1);
    focus().Step(1);
    ASSERT_TRUE(focus().Activate());
    EXPECT_EQ(clicked, "B");
    buttons[1]->gameObject().SetActive(false);
    EXPECT_EQ(focus().focused(), nullptr) << "a button that went away loses the focus";
    // Gives the focus to another button first, so that the pointer press has something to take
    // away.
    focus().Step(1);
    engine::Input::InjectMouseButton(0, true);
    StepFrames(1);
    EXPECT_EQ(focus().focused(), nullptr);
}

}  // namespace
