/*
 * Keeps a playlist going with one timer per video: PlayNextVideo starts an entry and a VideoDelay,
 * which shows the fade near the end and calls PlayNextVideo again. A skip takes over that step, so
 * SkipClickOneTime tells the running timer to stand back and StopTimer removes it before the next
 * entry starts. The link button goes through the same skip. checkStopVideo ends the cycle, as
 * PlayNextVideo tests it before anything else.
 */
#include "game/frontend/VideoHandler.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/device/Browser.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(VideoHandler, engine::Component) {
    ZELVO_FIELDS(isTest, VideoScreenSize, UIFrameObj, FadeImage, videoPlayer, currentVideoIndex,
                 video_Clips, CurrentURL, CurrentGameName, GameNametext, checkStopVideo,
                 OneTimeClick, SkipClickOneTime);
    ZELVO_OPS(OnpenVideoLink, OnClickSkipBtn, StopVideoPlay, PlayNextVideo, ActiveUI, SetGameName,
              setUIRectonVideo);
}

// Each activation starts again at the first entry, which plays after 1.5 s: 1 s until the frame
// shows and 0.5 s more.
void VideoHandler::OnEnable() {
    currentVideoIndex = 0;
    StartCoroutine(Opening());
}

engine::Task VideoHandler::Opening() {
    co_await engine::WaitForSeconds(1.0f);
    ActiveUI();
    co_await engine::WaitForSeconds(0.5f);
    PlayNextVideo();
}

void VideoHandler::PlayNextVideo() {
    while (true) {
        spdlog::info(" PlayNextVideo Enter");
        if (checkStopVideo) return;
        spdlog::info(" PlayNextVideo Down");
        if (video_Clips.empty()) {
            SceneData::Error(*this, "video_Clips is empty; the panel needs at least one video");
            return;
        }
        // With three entries the index is 3 after the last one; it goes back to 0 and the checks
        // run again. The empty list is ruled out above, because no index could fit it and the loop
        // would not end.
        if (currentVideoIndex >= static_cast<int>(video_Clips.size()) || currentVideoIndex < 0) {
            currentVideoIndex = 0;
            continue;
        }
        break;
    }
    const VideoData& entry = video_Clips[static_cast<std::size_t>(currentVideoIndex)];
    float length = 0.0f;
    if (engine::VideoPlayer* player = SceneData::Require(*this, videoPlayer, "videoPlayer")) {
        player->clip = entry._VideoClip;
        player->Play();
        length = static_cast<float>(player->length());
    } else if (entry._VideoClip) {
        // Without a player the clip's own length still times the entry, so titles and links keep
        // changing.
        length = entry._VideoClip->length;
    }
    CurrentURL = entry.URL;
    SetGameName(entry.GameName);
    timer_ = StartCoroutine(VideoDelay(length));
    // From here on the index names the next entry, while CurrentURL and the title belong to the
    // one now playing.
    ++currentVideoIndex;
}

engine::Task VideoHandler::VideoDelay(float clipLength) {
    spdlog::info(" VideoDelay wait");
    // A 15 s clip shows the fade at 13.95 s and hands over at 15 s. For a clip shorter than the
    // fade the wait is clamped to 0, so a 0.5 s clip hands over after 1.05 s.
    co_await engine::WaitForSecondsRealtime(std::max(0.0f, clipLength - kFadeSeconds));
    if (engine::GameObject* fade = FadeImage.Get()) fade->SetActive(true);
    if (SkipClickOneTime) co_return;
    co_await engine::WaitForSecondsRealtime(kFadeSeconds);
    // Tested again because a skip may be pressed during the fade; Skip then starts the next entry,
    // and going on here would advance twice.
    if (!SkipClickOneTime) {
        spdlog::info("Again VideoDelay wait");
        PlayNextVideo();
    }
}

void VideoHandler::OnClickSkipBtn() {
    if (SkipClickOneTime) return;
    SkipClickOneTime = true;
    StartCoroutine(Skip());
}

engine::Task VideoHandler::Skip() {
    if (engine::GameObject* fade = FadeImage.Get()) fade->SetActive(true);
    co_await engine::WaitForSecondsRealtime(kFadeSeconds);
    // The old timer may still have most of a long clip to wait. Left running, it would wake after
    // the flag is cleared and cut the new video short.
    StopTimer();
    PlayNextVideo();
    // Both buttons stay locked for 1 s into the new video, about 2.05 s after the skip, so
    // repeated presses count once.
    co_await engine::WaitForSecondsRealtime(1.0f);
    OneTimeClick = false;
    SkipClickOneTime = false;
}

void VideoHandler::OnpenVideoLink() {
    if (OneTimeClick) return;
    OneTimeClick = true;
    // The entry names the setting that holds its store page.
    const std::string url = engine::Settings::GetString(CurrentURL);
    if (url.empty()) {
        SceneData::Error(*this, "the setting \"" + CurrentURL +
                                    "\" of the video's store page is empty or missing");
    } else {
        engine::Browser::OpenURL(url);
    }
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
    // The skip also clears OneTimeClick when it finishes, which makes the link usable again for
    // the next video.
    OnClickSkipBtn();
}

void VideoHandler::StopVideoPlay() {
    StopTimer();
    // Stopping the timer alone would not be enough: a Skip still waiting could call PlayNextVideo,
    // and this flag makes that call return.
    checkStopVideo = true;
    if (engine::GameObject* frame = UIFrameObj.Get()) frame->SetActive(false);
    gameObject()->SetActive(false);
}

void VideoHandler::StopTimer() {
    if (timer_ != 0) StopCoroutine(timer_);
    timer_ = 0;
}

void VideoHandler::ActiveUI() {
    if (engine::GameObject* frame = SceneData::Require(*this, UIFrameObj, "UIFrameObj")) {
        frame->SetActive(true);
    }
}

void VideoHandler::SetGameName(const std::string& name) {
    if (engine::Text* label = GameNametext.Get()) label->SetText(name);
}

void VideoHandler::ImageSizeSet(float x, float y, float width, float height) {
    uvRect = engine::Vec4(x, y, width, height);
    if (engine::RawImage* screen = VideoScreenSize.Get()) screen->SetUvRect(uvRect);
}

void VideoHandler::setUIRectonVideo() {
    // After PlayNextVideo the index is already one ahead, so case 5 applies while the entry at
    // index 4 plays. Its rectangle keeps the full width and the heights from 0.18 to 0.94 of the
    // picture.
    switch (currentVideoIndex) {
        case 5:
            ImageSizeSet(0.0f, 0.18f, 1.0f, 0.76f);
            break;
        case 4:
            ImageSizeSet(0.0f, 0.194f, 1.0f, 0.66f);
            break;
        default:
            ImageSizeSet(0.0f, 0.13f, 1.0f, 0.67f);
            break;
    }
}

}  // namespace zelvo::game
