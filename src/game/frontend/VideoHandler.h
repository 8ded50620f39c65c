#pragma once
// The promo panel: plays its list of short videos one after another in a loop, each with its
// title and a link to its store page; skip, link (which also skips) and close. A closed panel
// never plays again on this component.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/math/Math.h"
#include "game/frontend/VideoData.h"

namespace zelvo::engine {
class RawImage;
class Text;
class VideoPlayer;
}  // namespace zelvo::engine

namespace zelvo::game {

class VideoHandler : public engine::Component {
public:
    bool isTest = false;
    engine::Ref<engine::RawImage> VideoScreenSize;
    engine::Ref<engine::GameObject> UIFrameObj;
    engine::Ref<engine::GameObject> FadeImage;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    int currentVideoIndex = 0;  // the next entry to play
    std::vector<VideoData> video_Clips;
    std::string CurrentURL;
    std::string CurrentGameName;
    engine::Ref<engine::Text> GameNametext;
    bool checkStopVideo = false;
    engine::Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    bool OneTimeClick = false;
    bool SkipClickOneTime = false;

    void OnpenVideoLink();
    void OnClickSkipBtn();
    void StopVideoPlay();
    void PlayNextVideo();
    void ActiveUI();
    void SetGameName(const std::string& name);
    void ImageSizeSet(float x, float y, float width, float height);
    void setUIRectonVideo();

    void OnEnable() override;

    static constexpr float kFadeSeconds = 1.05f;

private:
    engine::Task Opening();
    engine::Task VideoDelay(float clipLength);
    engine::Task Skip();
    void StopTimer();

    engine::CoroutineId timer_ = 0;  // the end-of-video timer
};

}  // namespace zelvo::game
