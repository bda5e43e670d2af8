#include "game/core/SoundManager.h"

#include "engine/anim/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Prefs.h"
#include "tests/support/GameFixture.h"

using General::SoundManager;
using General::SoundType;

namespace {

class SoundManagerTest : public testing_support::GameFixture {
protected:
    ~SoundManagerTest() override { SoundManager::Clear(); }

    engine::AudioSource& Source(const char* name)
    {
        auto& source = scene().CreateObject(name).AddComponent<engine::AudioSource>();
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
        manager.sounds = {{SoundType::MoneyEarnSound, coinA}, {SoundType::ButtonSound, click}, {SoundType::MoneyEarnSound, coinB}};
    }
    struct Case {
        int stored;   // -1: no key
        bool plays;
    };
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
    holder->SetActive(true);
    SoundManager::SoundPlay(SoundType::ButtonSound);
    EXPECT_EQ(click->playCount(), 1) << "enabled again, it hears each request once";
}

}  // namespace
