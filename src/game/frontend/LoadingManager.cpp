/*
 * Changes scenes behind a loading screen, after waiting for a connection. LoadYourAsyncScene hands
 * out the Change task, which sets the wallet's visibility, waits until the device is online, shows
 * the canvas and awaits LoadProgress::Run on this object's progress fields. OnEnable registers a
 * scene-loaded listener that hides the canvas again when the new scene arrives, and OnDisable
 * removes it.
 */
#include "game/frontend/LoadingManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/Reflection.h"
#include "engine/device/Reachability.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frontend/LoadProgress.h"
#include "game/state/CoinsManager.h"

namespace zelvo::game {

using engine::Reachability;

ZELVO_COMPONENT(LoadingManager, engine::Component) {
    ZELVO_FIELDS(canvas, loadingBar, progressText, currentValue, targetValue, AD,
                 progressAnimationMultiplier);
    ZELVO_OPS(ShowLoading, HideLoading);
}

void LoadingManager::OnEnable() {
    // A duplicate registers nothing, so its handle stays 0 and its OnDisable returns at once
    // without touching the real loader's listener.
    if (isDuplicate()) return;
    const engine::Ref<LoadingManager> self(this);
    listener_ = engine::Engine::Current().AddSceneLoadedListener(
        [self](engine::Scene* scene, engine::LoadSceneMode mode) {
            if (LoadingManager* lm = self.Get()) lm->OnSceneLoaded(scene, mode);
        });
    spdlog::info("LoadingManager: listening for loaded scenes");
}

void LoadingManager::OnDisable() {
    // Zero means that no listener is registered; the handle returns to it after removal, so the
    // same listener is not removed twice.
    if (listener_ == 0) return;
    engine::Engine::Current().RemoveSceneLoadedListener(listener_);
    listener_ = 0;
    spdlog::info("LoadingManager: no longer listening for loaded scenes");
}

void LoadingManager::ShowLoading() {
    if (engine::GameObject* go = canvas.Get()) go->SetActive(true);
}

void LoadingManager::HideLoading() {
    if (engine::GameObject* go = canvas.Get()) go->SetActive(false);
}

// The mode is only logged: an additive load hides the loading screen just as a single one does.
void LoadingManager::OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode) {
    HideLoading();
    spdlog::info("OnSceneLoaded: {}", scene ? scene->name() : std::string());
    spdlog::info("{}", mode == engine::LoadSceneMode::Single ? "Single" : "Additive");
}

// An ordinary function, not a coroutine: it turns this into a reference at the call and passes it
// to the static Change, so the running task does not depend on a raw pointer to a loader that may
// be destroyed meanwhile.
engine::Task LoadingManager::LoadYourAsyncScene(std::string scene, bool /*interstetial*/) {
    return Change(engine::Ref<LoadingManager>(this), std::move(scene));
}

engine::Task LoadingManager::Change(engine::Ref<LoadingManager> self, std::string scene) {
    spdlog::info("Load {}", scene);
    if (Reachability::Current() == Reachability::NotReachable) {
        spdlog::info("Internet Not Connected");
    }
    // The wallet stays on screen in the menus; play has its own coin display.
    if (CoinsManager* wallet = CoinsManager::Instance()) {
        // Done before the wait below, so the wallet already changes while the device is still
        // offline.
        if (engine::GameObject* go = wallet->canvas.Get()) go->SetActive(scene != kGamePlay);
    }
    // Nothing loads offline: the ad manager's no-internet panel covers the wait.
    while (true) {
        // The state is read before the frame wait and tested after it, so even an online change
        // takes one frame before the loading screen appears.
        const bool online = Reachability::Current() != Reachability::NotReachable;
        co_await engine::NextFrame();
        if (online) break;
    }
    // Resolved only now because the loader may have gone during the wait; in that case nothing is
    // loaded.
    LoadingManager* lm = self.Get();
    if (!lm) co_return;
    lm->ShowLoading();
    LoadProgress::Display display{&lm->currentValue, &lm->targetValue,
                                  &lm->progressAnimationMultiplier, lm->loadingBar,
                                  lm->progressText, engine::Ref<engine::Component>(lm),
                                  // A scene that does not load leaves the current one
                                  // playable, without the loading screen over it.
                                  [self] {
                                      if (LoadingManager* still = self.Get()) still->HideLoading();
                                  }};
    co_await LoadProgress::Run(std::move(display), std::move(scene), true);
}

}  // namespace zelvo::game
