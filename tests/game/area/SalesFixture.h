#pragma once
#include <utility>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/CarData.h"
#include "game/core/DataContainer.h"
#include "game/core/ParticleContainer.h"
#include "game/core/SoundManager.h"
#include "game/core/WalletData.h"
#include "game/core/WalletManager.h"
#include "game/scene/factory/BuildSales.h"
#include "game/utils/BriskPoolMono.h"
#include "game/utils/MonoPools.h"
#include "tests/support/GameFixture.h"

namespace testing_support {

// What the wallet and the sound manager were asked for, and when.
class SalesRecorder {
public:
    std::vector<std::pair<double, int>> credits;   // (game time, amount)
    std::vector<General::SoundType> sounds;

    void Credit(int amount) { credits.push_back({engine::Time::timeAsDouble(), amount}); }
    void Sound(General::SoundType st) { sounds.push_back(st); }
    int credited() const
    {
        int sum = 0;
        for (auto& c : credits) sum += c.second;
        return sum;
    }
};

// A headless sales floor's surroundings: the data container with the money record, two
// kinds of car for line 0 (selling for exactly 50 and 85), the money and customer pools
// with the scene's own templates, the wallet and the shared puff. Tests add the floor's
// parts from the scene builder and a player they move by hand.
class SalesFixture : public GameFixture {
protected:
    SalesFixture()
    {
        cheap.sellPrice = {50, 50};
        dear.sellPrice = {85, 85};
        moneyPool._name = "Money";
        moneyPool._startCount = 20;
        customerPool._name = "Customer";
        customerPool._startCount = 2;

        engine::Scene::BuildScope build(scene());
        data = &scene().CreateObject("Data").AddComponent<General::DataContainer>();
        data->walletData = &wallet;
        data->moneyPool = &moneyPool;
        data->customerPool = &customerPool;
        data->product1Cars = {&cheap, &dear};
        auto& effects = scene().CreateObject("Effects");
        data->particleContainer = &effects.AddComponent<General::ParticleContainer>();
        data->particleContainer->puffEffect = &scene().CreateObject("Puff", &effects).AddComponent<engine::ParticleSystem>();
        Scenes::SetSalesPools(*data);
        scene().CreateObject("Pools").AddComponent<PellanUtils::Pooling::BriskPoolMono>()._pools = {&moneyPool, &customerPool};
        scene().CreateObject("Wallet").AddComponent<General::WalletManager>();
        General::WalletManager::onIncreaseMoney.Subscribe(&recorder, &SalesRecorder::Credit);
        General::SoundManager::onSoundPlay.Subscribe(&recorder, &SalesRecorder::Sound);
    }
    ~SalesFixture() override
    {
        app.Quit();   // saves while the records still exist
        General::WalletManager::Clear();
        General::SoundManager::Clear();
    }

    // The player as the sales floor meets it: a body tagged "Player", moved by hand.
    engine::GameObject& Player(engine::Vec3 at)
    {
        engine::Scene::BuildScope build(scene());
        engine::GameObject& player = scene().CreateObject("Player");
        player.tag = "Player";
        player.transform().SetPosition(at);
        auto& body = player.AddComponent<engine::Rigidbody>();
        body.isKinematic = true;
        player.AddComponent<engine::CapsuleCollider>().center = {0, 1, 0};
        return player;
    }

    Data::WalletData wallet;
    Data::CarData cheap, dear;
    PellanUtils::Pooling::MonoPools moneyPool, customerPool;
    General::DataContainer* data = nullptr;
    SalesRecorder recorder;
};

}  // namespace testing_support
