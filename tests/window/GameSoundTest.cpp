// The game's sound requests as a player hears them: through the sound manager and its
// sources, the real mixer and the audio device (SDL's disk driver).
#include <functional>
#include <string>

#include "engine/anim/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/scene/factory/BuildSounds.h"
#include "tests/support/GameFixture.h"
#include "tests/window/DiskAudio.h"
#include <gtest/gtest.h>

namespace {

using General::SoundManager;
using General::SoundType;

class GameSoundTest : public testing_support::BoundMemoryStore, public ::testing::Test {
protected:
    ~GameSoundTest() override { SoundManager::Clear(); }

    // One game on its own device: the sound manager as the factory has it and the
    // player's ears, with sound switched on or off; `music` sets the music's and the
    // ambience's volumes. Returns the loudest sample the device played.
    float Heard(bool soundOn, float music, const std::function<void()>& request, std::chrono::milliseconds play)
    {
        {
            engine::Application app;
            auto& mixer = app.system<engine::AudioMixer>();
            EXPECT_TRUE(mixer.isOpen());
            mixer.SetMasterVolume(0.8f);
            mixer.SetBusVolume(engine::SoundBus::Music, music);
            mixer.SetBusVolume(engine::SoundBus::Ambience, music);
            engine::Prefs::SetInt("Sound", soundOn ? 1 : 0);
            {
                engine::Scene::BuildScope build(app.scene());
                app.scene().CreateObject("Player").AddComponent<engine::AudioListener>();
                Scenes::BuildSounds(app.scene());
            }
            app.RunFrames(2);
            request();
            if (play.count()) {
                // The loops are made on the bank's own thread, seconds later on a busy machine.
                while (mixer.isOpen() && (!mixer.Made("music") || !mixer.Made("ambience"))) app.RunFrames(1);
                const auto until = std::chrono::steady_clock::now() + play;
                while (std::chrono::steady_clock::now() < until) app.RunFrames(1);
            } else {
                testing_support::DiskAudio::PlayOut(mixer);
            }
            app.Quit();
        }
        return disk.Peak();
    }

    testing_support::DiskAudio disk;
};

TEST_F(GameSoundTest, ASaleAPurchaseAndOtherEventsAreHeardAndSilentWithSoundSwitchedOff)
{
    struct Case {
        const char* event;
        std::function<void()> request;
    };
    const Case cases[] = {
        {"a sale beside the player", [] { SoundManager::SoundPlayAt(SoundType::CarSoldSound, {3, 0, 2}); }},
        {"a purchase at a pay spot", [] { SoundManager::SoundPlayAt(SoundType::PurchaseSound, {0, 0, 1}); }},
        {"a box into the car across the hall", [] { SoundManager::SoundPlayAt(SoundType::CarPartSound, {0, 0, 12}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        EXPECT_GT(Heard(true, 0, c.request, {}), 0.05f);
        EXPECT_LT(Heard(false, 0, c.request, {}), 1e-4f);
    }
    // Far beyond hearing, the factory floor is silent even with sound on.
    EXPECT_LT(Heard(true, 0, [] { SoundManager::SoundPlayAt(SoundType::CarSoldSound, {0, 0, 200}); }, {}), 1e-4f);
}

TEST_F(GameSoundTest, TheMusicAndTheAmbiencePlayUnderTheirOwnVolumeWhileSoundIsOn)
{
    const std::chrono::milliseconds play(1500);   // once the loops are made
    EXPECT_GT(Heard(true, 1, [] {}, play), 0.01f);
    EXPECT_LT(Heard(true, 0, [] {}, play), 1e-4f);
    EXPECT_LT(Heard(false, 1, [] {}, play), 1e-4f);
}

}  // namespace
