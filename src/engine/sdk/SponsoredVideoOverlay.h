#pragma once
// The sponsored video the mediation stand-in shows: a screen over everything with a short
// procedural clip, a countdown of its length in real time and a close button. The game is
// frozen while it is open (time scale 0, restored at close), as a phone pauses the game under
// a full-screen ad. Played to the end it reports the reward; the close button reports the
// close (early or not). It lives in the persistent scene under "/SponsoredVideo"; its close
// button is "/SponsoredVideo/CloseButton", so a --script press or a tap closes it headless too.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace zelvo::engine {

class Button;
class Image;
class Text;
class VideoPlayer;

class SponsoredVideoOverlay : public Component {
public:
    struct Callbacks {
        std::function<void()> displayed, rewarded, closed;
    };

    // Opens the overlay for a video of `seconds`; `creative` picks the advertised product.
    static SponsoredVideoOverlay* Open(double seconds, int creative, Callbacks callbacks);
    // The open overlay, or null.
    static SponsoredVideoOverlay* Showing();

    void Close();  // the close button
    bool rewarded() const { return rewarded_; }
    double remaining() const;

    void Update() override;

    static constexpr const char* kRootName = "SponsoredVideo";
    static constexpr int kSortingOrder = 30000;

private:
    void Build();
    void Begin(double seconds, int creative, Callbacks callbacks);
    void ShowCountdown();

    Callbacks callbacks_;
    double length_ = 5.0;
    double elapsed_ = 0.0;
    bool open_ = false;
    bool rewarded_ = false;
    float savedTimeScale_ = 1.0f;
    Ref<Text> countdown_, caption_, headline_;
    Ref<Image> progress_, closeBack_;
    Ref<VideoPlayer> player_;
};

}  // namespace zelvo::engine
