#include "game/ads/Interstitial.h"

#include "engine/scene/GameObject.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

// Notes when each interstitial went on screen.
class Shown {
public:
    std::vector<double> at;
    void Displayed(const std::string&, const engine::AdInfo&) { at.push_back(engine::Time::timeAsDouble()); }
};

class InterstitialTest : public testing_support::AdsFixture {
protected:
    InterstitialTest()
    {
        ads.provider.loadSeconds = 0;
        ads.interstitial.onDisplayed.Subscribe(&shown, &Shown::Displayed);
        engine::Scene::BuildScope build(scene());
        interstitial = &scene().CreateObject("Interstitial").AddComponent<Interstitial>();
        interstitial->adUnitId = "inter";
        interstitial->interstitialStartTime = 60;
        interstitial->interstitialWaitTimer = 90;
    }
    ~InterstitialTest() override { ads.interstitial.onDisplayed.Unsubscribe(&shown, &Shown::Displayed); }

    Interstitial* interstitial = nullptr;
    Shown shown;
};

TEST_F(InterstitialTest, ComesAfterItsStartTimeThenAtItsIntervalWhateverTheLoadsDo)
{
    const double start = Now();
    ads.FailNextLoads(1);   // the first request fails and is retried 2 s later
    Step(250);
    ASSERT_EQ(shown.at.size(), 3u);
    const std::vector<double> expected = {62, 150, 240};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(shown.at[i] - start, expected[i], 0.1) << i;
    EXPECT_EQ(interstitial->retryAttempt, 0);
}

TEST_F(InterstitialTest, OnlyOneRetryWaitsHoweverManyLoadsFail)
{
    ads.provider.loadFailureRate = 1;
    interstitial->interstitialWaitTimer = 5;   // requests pile up faster than the retries' back-off
    Step(200);
    EXPECT_GE(interstitial->retryAttempt, 6);
    ads.provider.loadFailureRate = 0;
    interstitial->interstitialWaitTimer = 10000;
    // From here only the waiting retry asks: one ad, not one per failure heard.
    Step(70);
    EXPECT_EQ(shown.at.size(), 1u);
}

}  // namespace
