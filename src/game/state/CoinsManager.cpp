/*
 * Keeps the coin and skip balances in the preference store and mirrors them in two text counters.
 * The four methods that change a balance read the key, write the wrapped result and then call
 * UpdateCoinsText, so a direct write to a key leaves the counters stale. The two reward
 * announcements only fill and open a panel; neither changes a balance.
 */
#include "game/state/CoinsManager.h"

#include <spdlog/spdlog.h>

#include <cstdint>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/frontend/SoundsManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;

ZELVO_COMPONENT(CoinsManager, engine::Component) {
    ZELVO_FIELDS(canvas, CoinsText, skipsText, getCoinsPanel, getCoinsText, getSkipsPanel,
                 getSkipsText, complete, coinsSound);
    ZELVO_OPS(UpdateCoinsText, AddCoins, AddSkips, MinusCoins, MinusSkips, AddCoinsCounter,
              AddSkipsCounter, ActivateCoinsCanvas, ShowCoins, Shop);
}

namespace {
// Balances are 32-bit and unchecked; past the limits they wrap around (two's complement)
// rather than overflow, which C++ leaves undefined for signed ints.
int Wrapped(int balance, std::int64_t change) {
    return static_cast<int>(static_cast<std::uint32_t>(balance) +
                            static_cast<std::uint32_t>(change));
}
}  // namespace

int CoinsManager::coins() const { return PlayerPrefs::GetInt(PrefKeys::kCoins); }
int CoinsManager::skips() const { return PlayerPrefs::GetInt(PrefKeys::kSkips); }

void CoinsManager::Start() {
    // A duplicate wallet leaves its own counters undrawn.
    if (isDuplicate()) return;
    UpdateCoinsText();
}

void CoinsManager::UpdateCoinsText() {
    // A wallet without its counters is a scene-data error; it shows nothing.
    if (CoinsText) CoinsText->SetText(std::to_string(coins()));
    if (skipsText) skipsText->SetText(std::to_string(skips()));
}

void CoinsManager::AddCoins(int n) {
    spdlog::info("AddCoins");
    PlayerPrefs::SetInt(PrefKeys::kCoins, Wrapped(PlayerPrefs::GetInt(PrefKeys::kCoins), n));
    UpdateCoinsText();
}

void CoinsManager::AddSkips(int n) {
    spdlog::info("Add Skips");
    PlayerPrefs::SetInt(PrefKeys::kSkips, Wrapped(PlayerPrefs::GetInt(PrefKeys::kSkips), n));
    UpdateCoinsText();
}

// Nothing stops at zero: taking 80 from 50 leaves -30, so callers compare with coins() first, as
// the ball shop does.
void CoinsManager::MinusCoins(int n) {
    // Widening before the minus sign matters for the lowest int, whose negation does not fit in 32
    // bits.
    PlayerPrefs::SetInt(PrefKeys::kCoins, Wrapped(PlayerPrefs::GetInt(PrefKeys::kCoins),
                                                  -static_cast<std::int64_t>(n)));
    UpdateCoinsText();
}

void CoinsManager::MinusSkips(int n) {
    PlayerPrefs::SetInt(PrefKeys::kSkips, Wrapped(PlayerPrefs::GetInt(PrefKeys::kSkips),
                                                  -static_cast<std::int64_t>(n)));
    UpdateCoinsText();
}

// The stored amount is replaced, not added to: announcing 20 and then 30 leaves 30 under the
// reward key.
void CoinsManager::AddCoinsCounter(int amount) {
    PlayerPrefs::SetInt(PrefKeys::kReward, amount);
    if (getCoinsText) getCoinsText->SetText(std::to_string(amount));
    if (getCoinsPanel) getCoinsPanel->SetActive(true);
}

void CoinsManager::AddSkipsCounter() {
    if (getSkipsText) getSkipsText->SetText(std::to_string(kSkipReward));
    if (getSkipsPanel) getSkipsPanel->SetActive(true);
}

void CoinsManager::ActivateCoinsCanvas() {
    if (canvas) canvas->SetActive(true);
}

// Activates the counter's parent object, not the text itself, so anything else under that parent
// appears with it.
void CoinsManager::ShowCoins() {
    if (!CoinsText) return;
    if (engine::GameObject* parent = CoinsText->gameObject()->parentObject())
        parent->SetActive(true);
}

void CoinsManager::Shop() {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
}

}  // namespace zelvo::game
