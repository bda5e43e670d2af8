/*
 * Follows a change of money from the static wallet call through the shared record and the store to
 * the text on screen. Record and store change at once, the label a tenth of a second later, and a
 * separate figure counts towards the new amount. The fixture owns the record and builds container,
 * wallet and label around it in one scope. Time is stepped in pieces just below or above the tenth
 * of a second, which is how the tests tell the immediate effects from the delayed one.
 */
#include "game/core/WalletManager.h"

#include <climits>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/DataContainer.h"
#include "game/core/GeneralCanvas.h"
#include "game/ui/MoneyCounter.h"
#include "tests/support/GameFixture.h"

using General::WalletManager;

namespace {

TEST(GeneralCanvas, ShortMoneyFormatIsPlainUpToAThousandThenThousandsWithK)
{
    struct Case {
        int amount;
        const char* shown;
    };
    // 1000 itself is still plain. 1001 is 1.001 thousand and rounds to 1.00K, 999999 rounds up to
    // 1000.00K, and negative amounts stay plain whatever their size.
    for (Case c : {Case{0, "0"}, {-40, "-40"}, {250, "250"}, {1000, "1000"}, {1001, "1.00K"}, {1500, "1.50K"},
                   {12000, "12.00K"}, {999999, "1000.00K"}, {-5000, "-5000"}})
        EXPECT_EQ(Ui::GeneralCanvas::ReturnCurrencyFormat(c.amount), c.shown) << c.amount;
}

// A container with its money record, the wallet and the money label, as in the game.
class WalletTest : public testing_support::GameFixture {
protected:
    ~WalletTest() override
    {
        app.Quit();   // the container saves the record at quit, while it still exists
        WalletManager::Clear();
    }

    // `money` is only the record's starting value: an amount already in the store takes its place
    // once the game starts.
    void Build(int money)
    {
        wallet.moneyAmount = money;
        engine::Scene::BuildScope build(scene());
        auto& data = scene().CreateObject("DataContainer").AddComponent<General::DataContainer>();
        // The container gets the fixture's own record by address, so a test can read or set the
        // balance directly.
        data.walletData = &wallet;
        scene().CreateObject("Wallet").AddComponent<WalletManager>();
        labelObject = &scene().CreateObject("MoneyLabel");
        label = &labelObject->AddComponent<engine::Text>();
        labelObject->AddComponent<Ui::GeneralCanvas>().moneyText = label;
    }

    Data::WalletData wallet;
    engine::GameObject* labelObject = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(WalletTest, TheLabelShowsTheLoadedAmountATenthOfASecondAfterStart)
{
    // Stored before the build because it is loaded at start. The record begins at 0, so 1.50K can
    // only come from the store.
    engine::Prefs::SetInt("Money", 1500);
    Build(0);
    // Two steps of 0.06 s, the first ending before the tenth of a second and the second after it.
    Step(0.06);
    EXPECT_EQ(label->text, "");
    Step(0.06);
    EXPECT_EQ(label->text, "1.50K");
}

TEST_F(WalletTest, AChangeIsStoredAtOnceAndShownATenthLater)
{
    Build(1000);
    Step(0.2);
    ASSERT_EQ(label->text, "1000");
    // One unit is enough to see the label change, since 1001 is the first amount in the short
    // form.
    WalletManager::IncreaseMoney(1);
    EXPECT_EQ(engine::Prefs::GetInt("Money"), 1001);
    EXPECT_EQ(label->text, "1000");
    Step(0.12);
    EXPECT_EQ(label->text, "1.00K");

    WalletManager::IncreaseMoney(0);
    EXPECT_EQ(engine::Prefs::GetInt("Money"), 1001);
}

TEST_F(WalletTest, ABalanceAtOrBelowZeroShowsZero)
{
    struct Case {
        int balance;
        int stored;
    };
    // 5 - 5 stores 0 and 3 - 5 stores -2. The wallet keeps the debt; only the label stops at zero.
    for (Case c : {Case{5, 0}, Case{3, -2}}) {
        SCOPED_TRACE(c.balance);
        wallet.moneyAmount = c.balance;
        // The scene is built in the first round only; the second just sets the record.
        if (!label) Build(c.balance);
        Step(0.2);
        WalletManager::ReduceMoney(5);
        EXPECT_EQ(engine::Prefs::GetInt("Money"), c.stored);
        Step(0.12);
        EXPECT_EQ(label->text, "0");
    }
}

TEST_F(WalletTest, WithTheLabelOffMoneyIsStillAppliedAndTheLabelWaitsForTheNextChange)
{
    Build(100);
    Step(0.2);
    labelObject->SetActive(false);
    WalletManager::IncreaseMoney(50);
    EXPECT_EQ(wallet.moneyAmount, 150);
    labelObject->SetActive(true);
    Step(0.2);
    // Switching the label on does not make it read the wallet, so it still shows the amount from
    // before the missed change.
    EXPECT_EQ(label->text, "100");
    WalletManager::ReduceMoney(30);
    Step(0.12);
    // 100 + 50 - 30: the next change brings the missed one with it.
    EXPECT_EQ(label->text, "120");
}

// The figure the player watches counts to a change over a moment; the label under it, which
// the autopilot reads, has the wallet's amount at once and is not drawn.
TEST_F(WalletTest, TheMoneyFigureCountsToTheWalletWhileTheHiddenLabelShowsItAtOnce)
{
    Build(900);
    auto* figure = &scene().CreateObject("MoneyFigure", labelObject).AddComponent<engine::Text>();
    auto& counter = labelObject->AddComponent<Ui::MoneyCounter>();
    counter.label = label;
    counter.figure = figure;
    Step(0.2);
    EXPECT_EQ(figure->text, "900") << "the saved amount shows as it is, not counted up from nothing";
    EXPECT_EQ(label->color.a, 0) << "the label is not drawn";

    struct Case {
        int change;
        const char* shown;
        int low, high;   // where the figure is a quarter of a second in, strictly between
    };
    // The second case starts from the 1000 the first one ended on, which is why it counts between
    // 1000 and 400.
    for (Case c : {Case{100, "1000", 900, 1000}, Case{-600, "400", 400, 1000}}) {
        SCOPED_TRACE(c.change);
        if (c.change > 0)
            WalletManager::IncreaseMoney(c.change);
        else
            WalletManager::ReduceMoney(-c.change);
        Step(0.12);
        EXPECT_EQ(label->text, c.shown);
        Step(0.12);
        // Amounts here stay at or below 1000, so the text is plain digits and converts whole.
        const int midway = std::stoi(figure->text);
        EXPECT_GT(midway, c.low);
        EXPECT_LT(midway, c.high);
        // A full counting time on top of the 0.24 s already gone, so the count must have arrived.
        Step(Ui::MoneyCounter::kCountSeconds);
        EXPECT_EQ(figure->text, c.shown);
    }
}

TEST_F(WalletTest, TheBalanceStopsAtTheEndsOfTheRangeInsteadOfWrapping)
{
    Build(INT_MAX - 10);
    // The sum would pass INT_MAX by 90, and signed overflow is undefined in C++, so the wallet has
    // to limit it before adding.
    WalletManager::IncreaseMoney(100);
    EXPECT_EQ(wallet.moneyAmount, INT_MAX);
    // Written straight into the record to reach the lower end without building the scene again.
    wallet.moneyAmount = INT_MIN + 10;
    WalletManager::ReduceMoney(100);
    EXPECT_EQ(wallet.moneyAmount, INT_MIN);
}

}  // namespace
