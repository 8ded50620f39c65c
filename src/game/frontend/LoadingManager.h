#pragma once
// The persistent scene loader: every scene change after start-up goes through its loading
// screen, whose bar fills at a bounded speed while the next scene loads with its activation
// held back. One instance lives for the process (duplicates in later scenes remove
// themselves); the change itself runs as a task on the caller's component.
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Singleton.h"

namespace zelvo::engine {
class Slider;
class Text;
}  // namespace zelvo::engine

namespace zelvo::game {

class LoadingManager : public engine::Singleton<LoadingManager> {
public:
    engine::Ref<engine::GameObject> canvas;  // the loading screen
    engine::Ref<engine::Slider> loadingBar;  // 0..100
    engine::Ref<engine::Text> progressText;
    float currentValue = 0.0f;                  // displayed progress 0..1
    float targetValue = 0.0f;                   // load progress rescaled to 0..1
    bool AD = false;                            // kept for the scene data
    float progressAnimationMultiplier = 0.25f;  // full bars per second at most

    // The scene change to `scene`; run it with the caller's StartCoroutine. `interstetial`
    // is carried for the callers and changes nothing.
    engine::Task LoadYourAsyncScene(std::string scene, bool interstetial);
    void ShowLoading();
    void HideLoading();
    void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);

    void OnEnable() override;
    void OnDisable() override;

    static constexpr const char* kGamePlay = "GamePlay";

private:
    static engine::Task Change(engine::Ref<LoadingManager> self, std::string scene);
    int listener_ = 0;
};

}  // namespace zelvo::game
