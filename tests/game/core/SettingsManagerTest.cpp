/*
 * Drives the settings panel with injected mouse clicks and checks the stored flags, the button
 * pictures, the scales and the number of click sounds. Build wires three buttons to the panel's
 * handlers and gives the sound manager its click source; Click then goes through the input system,
 * so a test covers the way from pointer to handler. Preferences that a test wants found must be
 * stored before Build, because the first-run defaults are written there. The panel's flags and
 * pictures are checked after one more frame.
 */
#include "game/core/SettingsManager.h"

#include <string>

#include "engine/anim/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Prefs.h"
#include "engine/time/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SoundManager.h"
#include "tests/support/GameFixture.h"

using engine::Prefs;
using engine::Vec2;

namespace {

// The settings panel on a 1000x500 screen: the settings button in the middle, the
// haptic switch to its left and the sound switch to its right, both closed (scale 0),
// and a sound manager with the button click.
class SettingsManagerTest : public testing_support::GameFixture {
protected:
    // The sound manager has a static side, which is reset after each test so that nothing from
    // this scene carries over.
    ~SettingsManagerTest() override { General::SoundManager::Clear(); }

    void Build()
    {
        // Fixes the size in pixels, because the click points below are absolute screen positions.
        engine::Screen::SetSize(1000, 500);
        engine::Scene::BuildScope build(scene());
        auto& canvas = scene().CreateObject("Canvas").AddComponent<engine::Canvas>();
        panel = &scene().CreateObject("Settings").AddComponent<General::SettingsManager>();
        panel->_settingsButton = &MakeButton(canvas, "SettingsButton", {0, 0}, 1);
        panel->hapticButton = &MakeButton(canvas, "HapticButton", {-300, 0}, 0);
        panel->soundButton = &MakeButton(canvas, "SoundButton", {300, 0}, 0);
        // The off picture comes first and the on picture second, in both lists.
        panel->hapticSprites = {"haptic_off", "haptic_on"};
        panel->soundSprites = {"sound_off", "sound_on"};
        panel->_settingsButton->onClick.AddListener([this] { panel->SettingsButton(); });
        panel->hapticButton->onClick.AddListener([this] { panel->HapticButton(); });
        panel->soundButton->onClick.AddListener([this] { panel->SoundButton(); });
        click = &scene().CreateObject("Click").AddComponent<engine::AudioSource>();
        click->clip = "click";
        scene().CreateObject("Sounds").AddComponent<General::SoundManager>().sounds = {{General::SoundType::ButtonSound, click}};
    }

    // Each button is 200 wide and the centres are 300 apart, so the areas do not overlap and a
    // click on one centre cannot hit a neighbour. The image is what Picture reads later.
    engine::Button& MakeButton(engine::Canvas& canvas, const std::string& name, Vec2 at, float scale)
    {
        auto& o = scene().CreateObject(name, &canvas.gameObject());
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.sizeDelta = {200, 100};
        rect.SetAnchoredPosition(at);
        o.transform().SetLocalScale(scale);
        o.AddComponent<engine::Image>();
        return o.AddComponent<engine::Button>();
    }

    // Press and release go into separate frames, so each is seen as a change of its own. A click
    // therefore also advances the game by two frames, which counts towards the panel's movement.
    void Click(Vec2 at)
    {
        engine::Input::InjectMousePosition(at);
        engine::Input::InjectMouseButton(0, true);
        StepFrames(1);
        engine::Input::InjectMouseButton(0, false);
        StepFrames(1);
    }
    // Screen points for the anchored positions in Build: the centre (500, 250) plus the offset, so
    // -300 gives x = 200 and 300 gives x = 800. They must change together.
    const Vec2 settingsAt{500, 250}, hapticAt{200, 250}, soundAt{800, 250};

    std::string Picture(engine::Button* b) { return b->GetComponent<engine::Image>()->sprite; }

    General::SettingsManager* panel = nullptr;
    engine::AudioSource* click = nullptr;
};

TEST_F(SettingsManagerTest, AFirstRunSwitchesBothOnAndShowsThemOn)
{
    Build();
    // Read before any frame has run: the defaults are in the store as soon as Build returns.
    EXPECT_EQ(Prefs::GetInt("First"), 1);
    EXPECT_EQ(Prefs::GetInt("Haptic"), 1);
    EXPECT_EQ(Prefs::GetInt("Sound"), 1);
    StepFrames(1);
    EXPECT_TRUE(panel->isHaptic && panel->isSound);
    EXPECT_EQ(Picture(panel->hapticButton), "haptic_on");
    EXPECT_EQ(Picture(panel->soundButton), "sound_on");
}

TEST_F(SettingsManagerTest, OnlyAStoredOneCountsAsOnAndALaterRunKeepsTheStoredFlags)
{
    // Marks this as a later run, so no defaults are written over the flags. The stored 2 stays 2
    // although it reads as off, and the text "1" does not count as the integer 1.
    Prefs::SetInt("First", 1);
    Prefs::SetInt("Haptic", 2);
    Prefs::SetString("Sound", "1");
    Build();
    StepFrames(1);
    EXPECT_EQ(Prefs::GetInt("Haptic"), 2);
    EXPECT_FALSE(panel->isHaptic);
    EXPECT_FALSE(panel->isSound);
    EXPECT_EQ(Picture(panel->hapticButton), "haptic_off");
    EXPECT_EQ(Picture(panel->soundButton), "sound_off");
}

TEST_F(SettingsManagerTest, TheSettingsButtonIgnoresPressesWhileThePanelMoves)
{
    Build();
    StepFrames(1);
    Click(settingsAt);
    EXPECT_TRUE(panel->isSettingsOpened);
    EXPECT_EQ(click->playCount(), 1);
    Click(settingsAt);   // 0.02 s later: ignored
    EXPECT_TRUE(panel->isSettingsOpened);
    // Long enough for the opening to finish: both switches reach full scale and the next press is
    // accepted.
    Step(0.5);
    EXPECT_EQ(panel->soundButton->transform().localScale(), engine::Vec3(1));
    EXPECT_EQ(panel->hapticButton->transform().localScale(), engine::Vec3(1));
    Click(settingsAt);
    EXPECT_FALSE(panel->isSettingsOpened);
    Step(0.55);
    EXPECT_EQ(panel->soundButton->transform().localScale(), engine::Vec3(0));
    // Three presses, two of them accepted, two sounds: the ignored press is silent as well.
    EXPECT_EQ(click->playCount(), 2);
}

TEST_F(SettingsManagerTest, TheSwitchesStoreTheirFlagAndTheSoundSwitchClicksOnlyWhenTurnedOn)
{
    Build();
    StepFrames(1);
    Click(settingsAt);
    // The switches start at scale 0 and can be clicked only once the panel has opened.
    Step(0.6);
    // The click that opened the panel is already counted, so the checks below compare with this
    // number.
    int clicks = click->playCount();

    // The sound follows the new flag, not the old one: turning it off is silent, turning it on is
    // heard.
    Click(soundAt);
    EXPECT_EQ(Prefs::GetInt("Sound"), 0);
    EXPECT_EQ(Picture(panel->soundButton), "sound_off");
    EXPECT_EQ(click->playCount(), clicks) << "switched off: silent";
    Click(soundAt);
    EXPECT_EQ(Prefs::GetInt("Sound"), 1);
    EXPECT_EQ(click->playCount(), clicks + 1) << "switched on: heard";

    Click(hapticAt);
    EXPECT_EQ(Prefs::GetInt("Haptic"), 0);
    EXPECT_EQ(Picture(panel->hapticButton), "haptic_off");
    // Sound is on again here, so the haptic switch clicks even while turning off: one from the
    // sound switch and one from this press.
    EXPECT_EQ(click->playCount(), clicks + 2);
}

}  // namespace
