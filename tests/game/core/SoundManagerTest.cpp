/*
 * Raises static sound requests against a scene with one manager and checks which sources play, at
 * what volume, pan and pitch, and when the background loops start and stop. The stored "Sound"
 * value is the switch throughout: the tests change it between requests or frames and expect the
 * next ones to obey. Sources and manager are built inside a build scope and the manager's lists
 * are filled before that scope closes; requests come only afterwards. Two tests read play counts
 * off the sources, the other two install a recording output and look at what reached it.
 */
#include "game/core/SoundManager.h"

#include "engine/anim/AudioListener.h"
#include "engine/anim/AudioSource.h"
#include "engine/anim/SoundOutput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Prefs.h"
#include "tests/support/GameFixture.h"

using General::SoundManager;
using General::SoundType;

namespace {

// Stands in for the audio device: keeps what was started and what is still playing.
class HeardOutput : public engine::SoundOutput {
public:
    // Only ever grows, so its size also serves as the number of the latest voice.
    std::vector<engine::SoundStart> started;
    std::vector<int> playing;
    int Play(const engine::SoundStart& sound) override
    {
        started.push_back(sound);
        // The first voice is 1, never 0, and a number is not used twice, since stopping a voice
        // leaves `started` alone.
        playing.push_back(int(started.size()));
        return int(started.size());
    }
    void Stop(int voice) override { std::erase(playing, voice); }
};

class SoundManagerTest : public testing_support::GameFixture {
protected:
    // A derived destructor runs before its base's, so the manager is cleared while the members of
    // the base fixture still exist.
    ~SoundManagerTest() override { SoundManager::Clear(); }

    engine::AudioSource& Source(const char* name)
    {
        auto& source = scene().CreateObject(name).AddComponent<engine::AudioSource>();
        // The object's name doubles as the clip's, which lets a test recognise a started sound by
        // its clip.
        source.clip = name;
        return source;
    }
};

TEST_F(SoundManagerTest, EverySourceOfTheKindPlaysOnlyWhileSoundIsOne)
{
    engine::AudioSource *coinA, *coinB, *click;
    {
        engine::Scene::BuildScope build(scene());
        coinA = &Source("CoinA");
        coinB = &Source("CoinB");
        click = &Source("Click");
        auto& manager = scene().CreateObject("Sounds").AddComponent<SoundManager>();
        // The two coin entries stand apart with the click between them, so a lookup that stopped
        // at the first match would leave coinB short.
        manager.sounds = {{SoundType::MoneyEarnSound, coinA}, {SoundType::ButtonSound, click}, {SoundType::MoneyEarnSound, coinB}};
    }
    struct Case {
        int stored;   // -1: no key
        bool plays;
    };
    // A running total, because play counts add up over the cases: 0, 0, 0, then 1.
    int expected = 0;
    for (Case c : {Case{-1, false}, Case{0, false}, Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored < 0)
            engine::Prefs::DeleteKey("Sound");
        else
            engine::Prefs::SetInt("Sound", c.stored);
        SoundManager::SoundPlay(SoundType::MoneyEarnSound);
        if (c.plays) ++expected;
        EXPECT_EQ(coinA->playCount(), expected);
        EXPECT_EQ(coinB->playCount(), expected);
    }
    SoundManager::SoundPlay(SoundType::TrashSound);   // a kind with no entry plays nothing
    EXPECT_EQ(coinA->playCount(), 1);
    EXPECT_EQ(click->playCount(), 0) << "other kinds stay silent";
}

TEST_F(SoundManagerTest, WithNoManagerOnRequestsAreDropped)
{
    // Sound is on from here, so the silence checked first can only come from the manager being
    // off.
    engine::Prefs::SetInt("Sound", 1);
    engine::AudioSource* click;
    engine::GameObject* holder;
    {
        engine::Scene::BuildScope build(scene());
        click = &Source("Click");
        holder = &scene().CreateObject("Sounds");
        holder->AddComponent<SoundManager>().sounds = {{SoundType::ButtonSound, click}};
    }
    holder->SetActive(false);
    SoundManager::SoundPlay(SoundType::ButtonSound);
    EXPECT_EQ(click->playCount(), 0);
    // The count must reach 1 and not 2: the request made while the manager was off is not
    // replayed, and switching on again does not make it listen twice.
    holder->SetActive(true);
    SoundManager::SoundPlay(SoundType::ButtonSound);
    EXPECT_EQ(click->playCount(), 1) << "enabled again, it hears each request once";
}

TEST_F(SoundManagerTest, AFactorySoundIsHeardFromThePlayerQuieterFartherAwayAndOnItsSide)
{
    HeardOutput out;
    engine::SoundOutput::SetCurrent(&out);
    engine::Prefs::SetInt("Sound", 1);
    engine::AudioSource* sold;
    {
        engine::Scene::BuildScope build(scene());
        sold = &Source("car_sold");
        scene().CreateObject("Player").AddComponent<engine::AudioListener>();
        scene().CreateObject("Sounds").AddComponent<SoundManager>().sounds = {{SoundType::CarSoldSound, sold}};
    }
    // Three places along x: 1 is near enough for full volume, 20 and -20 are far off on opposite
    // sides, so their pans must differ in sign. The 1.5 on the second call is its pitch.
    SoundManager::SoundPlayAt(SoundType::CarSoldSound, {1, 0, 0});
    SoundManager::SoundPlayAt(SoundType::CarSoldSound, {20, 0, 0}, 1.5f);
    SoundManager::SoundPlayAt(SoundType::CarSoldSound, {-20, 0, 0});
    SoundManager::SoundPlay(SoundType::CarSoldSound);   // the same sound as the interface's: as it is
    engine::Prefs::SetInt("Sound", 0);
    SoundManager::SoundPlayAt(SoundType::CarSoldSound, {1, 0, 0});
    // Taken out before the first ASSERT below, which returns from the test when it fails and would
    // leave the current output pointing at a dead local.
    engine::SoundOutput::SetCurrent(nullptr);

    // Five requests were made, and the last, after sound went off, must not appear. The entries
    // below are indexed up to 3, so a wrong count has to end the test here.
    ASSERT_EQ(out.started.size(), 4u);
    EXPECT_EQ(out.started[0].clip, "car_sold");
    EXPECT_FLOAT_EQ(out.started[0].volume, 1.0f);
    EXPECT_LT(out.started[1].volume, 0.3f);
    EXPECT_GT(out.started[1].pan, 0.3f);
    EXPECT_LT(out.started[2].pan, -0.3f);
    EXPECT_FLOAT_EQ(out.started[1].pitch, 1.5f);
    // The request just before this one was far to the left on the same source; none of its pan or
    // distance may linger.
    EXPECT_FLOAT_EQ(out.started[3].pan, 0.0f);
    EXPECT_FLOAT_EQ(out.started[3].volume, 1.0f);
}

TEST_F(SoundManagerTest, TheMusicAndTheAmbiencePlayWhileSoundIsOnAndStopWhenItIsSwitchedOff)
{
    HeardOutput out;
    engine::SoundOutput::SetCurrent(&out);
    engine::Prefs::SetInt("Sound", 0);
    engine::AudioSource *music, *ambience;
    {
        engine::Scene::BuildScope build(scene());
        music = &Source("music");
        ambience = &Source("ambience");
        for (engine::AudioSource* loop : {music, ambience}) loop->loop = true;
        music->bus = engine::SoundBus::Music;
        scene().CreateObject("Sounds").AddComponent<SoundManager>().loops = {music, ambience};
    }
    Step(0.5);
    EXPECT_TRUE(out.started.empty()) << "silent from the start while sound is off";
    // Nothing is requested here. The stored value alone changes, and the loops have to start
    // during the frames that follow.
    engine::Prefs::SetInt("Sound", 1);
    Step(0.5);
    ASSERT_EQ(out.started.size(), 2u);
    EXPECT_TRUE(out.started[0].loop);
    // Loops start in the order of the manager's list, so entry 0 is the music.
    EXPECT_EQ(out.started[0].bus, engine::SoundBus::Music);
    Step(5);
    EXPECT_EQ(out.started.size(), 2u) << "a loop keeps going; it is not started again";
    EXPECT_EQ(out.playing.size(), 2u);
    engine::Prefs::SetInt("Sound", 0);
    Step(0.1);
    // Voices leave this list only through Stop, so an empty one means that both loops were really
    // stopped at the output.
    EXPECT_TRUE(out.playing.empty());
    EXPECT_FALSE(music->isPlaying());
    engine::SoundOutput::SetCurrent(nullptr);
}

}  // namespace
