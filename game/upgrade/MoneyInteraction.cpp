/*
 * Takes money in small payments while the player stands on a spot, until its price is met. The
 * trigger callbacks start and stop the timers; Update redraws the remaining price and the fill,
 * then either finishes through Done or calls CheckAreaOpen for a batch of payments. Pay moves each
 * amount from the wallet to currAmount and sends a bill flying. The paid sum is stored, so a part
 * payment outlasts a restart. While neededAmount is below 1 the spot stays idle.
 */
#include "game/upgrade/MoneyInteraction.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/area/MoneyBehavs.h"
#include "game/core/DataContainer.h"
#include "game/core/GameSettings.h"
#include "game/core/GeneralCanvas.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredValues.h"
#include "game/core/WalletManager.h"
#include "game/tutorial/IndicatorCompleter.h"
#include "game/ui/FeedbackEffects.h"
#include "game/utils/BriskPoolManager.h"
#include "game/utils/Cookies.h"

namespace Upgrade {

using PellanUtils::Pooling::BriskPoolManager;

std::string MoneyInteraction::ReturnCurrencyFormat(int amount) { return Ui::GeneralCanvas::ReturnCurrencyFormat(amount); }

// The parent's name is part of the key: renaming the parent or changing interactionId loses sight
// of the saved sum, and two spots alike in both would share one.
std::string MoneyInteraction::StoredKey() const
{
    const engine::GameObject* parent = gameObject().parent();
    return Data::StoredValues::Key(parent ? parent->name : "", interactionId);
}

void MoneyInteraction::SetHeaderText(const std::string& s)
{
    if (headerText) headerText->text = s;
}

// Readies the spot for another sale: with both flags cleared, Update can take payments and finish
// again. isDone is left as it is.
void MoneyInteraction::ResetPaid(int paid)
{
    currAmount = paid;
    isLatched = false;
    doneForNow = false;
    StorePaid();
}

void MoneyInteraction::Start()
{
    dataContainer = General::DataContainer::dataContainer;
    // Without a player figure payments still count; Pay only leaves out the bill.
    if (engine::GameObject* figure = PellanUtils::Cookies::QuickFind("Player")) player = &figure->transform();
    int paid = 0;
    Data::StoredValues::ReadInt(StoredKey(), paid);
    if (paid < 0) {
        engine::Log::Error("Saved paid amount \"" + StoredKey() + "\" is " + std::to_string(paid) + "; using 0");
        paid = 0;
    }
    currAmount = paid;
}

void MoneyInteraction::OnDisable() { StorePaid(); }

void MoneyInteraction::StorePaid() const { engine::Prefs::SetInt(StoredKey(), currAmount); }

void MoneyInteraction::OnTriggerEnter(engine::Collider& other)
{
    if (!other.CompareTag("Player")) return;
    // Update keeps adding to stayingTimer with nobody on the spot, so a stay has to begin from 0
    // here.
    stayingTimer = 0;
    startTimer = true;
}

void MoneyInteraction::OnTriggerExit(engine::Collider& other)
{
    if (!other.CompareTag("Player")) return;
    stayingTimer = 0;
    startTimer = false;
    // isLatched is not cleared here, so stepping off and on again does not reopen a finished spot;
    // ResetPaid does.
    doneForNow = false;
    timer = 0;
}

int MoneyInteraction::WalletMoney() const
{
    // The shared container stands in until Start has set the field, and a missing wallet counts as
    // no money.
    const General::DataContainer* dc = dataContainer ? dataContainer : General::DataContainer::dataContainer;
    return dc && dc->walletData ? dc->walletData->moneyAmount : 0;
}

void MoneyInteraction::Update()
{
    // This also keeps the division by neededAmount below from meeting a zero.
    if (neededAmount < 1) return;
    const int remaining = neededAmount - currAmount;
    if (neededAmountText) neededAmountText->text = remaining < 0 ? "0" : ReturnCurrencyFormat(remaining);
    if (fillImage) {
        const float fill = fillImage->fillAmount();
        // Each frame closes a tenth of the gap, so the bar glides: with half the price paid it
        // goes from 0 to 0.05, then 0.095, towards 0.5.
        fillImage->SetFillAmount(fill + (float(currAmount) / float(neededAmount) - fill) * 0.1f);
    }
    if (isDone || doneForNow || isLatched) return;
    if (currAmount >= neededAmount) {
        Done();
        return;   // the frame that reaches the price starts no further cycle
    }

    // The time before and after this frame's step picks out the one frame that crosses the limit.
    // A new stay starts from 0 and can shake again.
    const float stoodBefore = stayingTimer;
    stayingTimer += engine::Time::deltaTime();
    // A price the wallet cannot start on shakes its figure once, a moment after the player steps on.
    if (startTimer && stoodBefore < kShakeAfterSeconds && stayingTimer >= kShakeAfterSeconds && WalletMoney() < kPayment) {
        if (neededAmountText) Ui::FeedbackEffects::CannotPay(neededAmountText->transform());
        General::SoundManager::SoundPlayAt(General::SoundType::RefusalSound, transform().position());
    }
    if (startTimer && WalletMoney() >= kPayment) {
        timer += engine::Time::deltaTime();
        // timer is not reset by a payment, so after the first wait this call comes every frame,
        // and isCooldown spaces out the batches.
        if (timer >= kFirstPaymentSeconds && WalletMoney() >= kPayment) CheckAreaOpen();
    }
}

void MoneyInteraction::Done()
{
    General::GameSettings::Vibrate(engine::HapticPattern::Success);
    General::SoundManager::SoundPlayAt(General::SoundType::PurchaseSound, transform().position());
    if (indicatorCompleter && !indicatorCompleter->isDone) indicatorCompleter->CompleteThisStep();
    doneForNow = true;
    // Both flags are set before the actions run, so an action that calls ResetPaid leaves the spot
    // open for the next sale.
    isLatched = true;
    Ui::FeedbackEffects::Celebrate(transform().position());
    for (const auto& action : onDoneEvents)
        if (action) action();
}

engine::Task MoneyInteraction::CheckAreaOpen()
{
    if (isCooldown) co_return;
    isCooldown = true;
    // The longer the stay, the bigger the batch: 2.7 seconds give 2 payments, and less than one
    // second gives none.
    const int payments = int(std::floor(stayingTimer));
    for (int i = 0; i < payments; ++i) {
        // The last payment takes no more than the wallet holds or the price still needs.
        const int amount = std::min({kPayment, WalletMoney(), neededAmount - currAmount});
        // Reached when the wallet runs dry or the price is met partway through a batch.
        if (amount <= 0) break;
        Pay(amount);
    }
    if (payments > 0) StorePaid();   // the wallet stores its loss at once; so does the spot
    // The pause shrinks as the stay grows: 0.1 seconds after one second, 0.02 after five. The
    // lower bound avoids dividing by zero when the player has just stepped off.
    co_await engine::Delay(0.1 / std::max(stayingTimer, 0.001f));
    isCooldown = false;
}

void MoneyInteraction::Pay(int amount)
{
    General::WalletManager::ReduceMoney(amount);
    currAmount += amount;
    // Each step of money ticks, higher as the spot fills.
    const float filled = neededAmount > 0 ? std::clamp(float(currAmount) / float(neededAmount), 0.0f, 1.0f) : 1.0f;
    // The last argument runs from 0.8 to 1.5; a half-filled spot gives 1.15.
    General::SoundManager::SoundPlayAt(General::SoundType::PayTickSound, transform().position(), 0.8f + 0.7f * filled);
    if (neededAmountText) neededAmountText->text = std::to_string(neededAmount - currAmount);
    // The payment is already booked, so anything missing here costs only the flying bill.
    if (!dataContainer || !dataContainer->moneyPool || !player || !claimPoint) return;
    engine::GameObject* bill = BriskPoolManager::PoolInit().GetObject(*dataContainer->moneyPool);
    if (!bill) return;
    // The bill shows money already paid: it pays nothing back if the game quits mid-jump.
    if (auto* worth = bill->GetComponent<EnvironmentObjects::MoneyBehavs>()) worth->MarkPaid();
    engine::Transform& t = bill->transform();
    // A pooled bill may still have the place and scale of its last flight, so both are set anew.
    t.SetPosition(player->position() + engine::Vec3(0, 2, 0));
    t.SetLocalScale(1.0f);
    // On landing the bill goes back to the pool through ClaimedMoney.
    engine::Tweens::Jump(t, claimPoint->position(), 3, 1, 0.2f).OnComplete([this, bill] { ClaimedMoney(bill); });
}

void MoneyInteraction::ClaimedMoney(engine::GameObject* go)
{
    if (go && dataContainer && dataContainer->moneyPool) BriskPoolManager::PoolInit().ReturnObjectToPool(*dataContainer->moneyPool, go, 0);
}

}  // namespace Upgrade
