/*
 * Pays the welcome bonus after a claim: the tap starts the coin animation and a coroutine, which
 * adds the coins after 2.35 s and closes the panel 0.7 s later.
 */
#include "game/rewards/WelComeBack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/rewards/CoinReward.h"
#include "game/state/CoinsManager.h"

namespace zelvo::game {

ZELVO_COMPONENT(WelComeBack, engine::Component) {
    ZELVO_FIELDS(WelcomeBonus, ClaimBtn, dum);
    ZELVO_OPS(OnClaimBtnClick);
}

void WelComeBack::OnEnable() {
    if (engine::GameObject* claim = ClaimBtn.Get()) claim->SetActive(true);
}

void WelComeBack::OnClaimBtnClick() {
    // The coin pile, without paying.
    if (CoinReward* pile = CoinReward::Existing()) pile->PlayCoinsAnimation();
    // Hidden before the waiting begins, so a second tap cannot start a second payment.
    if (engine::GameObject* claim = ClaimBtn.Get()) claim->SetActive(false);
    StartCoroutine(Claim());
}

engine::Task WelComeBack::Claim() {
    co_await engine::WaitForSeconds(2.35f);
    if (CoinsManager* wallet = CoinsManager::Existing()) wallet->AddCoins(WelcomeBonus);
    co_await engine::WaitForSeconds(0.7f);
    // Comes last because the coroutine is hosted by the very object it switches off.
    gameObject()->SetActive(false);
}

}  // namespace zelvo::game
