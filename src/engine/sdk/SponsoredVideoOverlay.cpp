/*
 * Shows a made-up full-screen advertisement with a countdown and pauses the game behind it.
 * Opening builds the widgets the first time and reuses them later, so each start resets the state,
 * the clip and the button colour. The countdown runs on unscaled time, because the game's time
 * scale is zero meanwhile. Callers hear of it through callbacks: displayed at the start, rewarded
 * once the countdown ends, closed when the overlay is shut, which may be before the reward.
 */
#include "engine/sdk/SponsoredVideoOverlay.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/sdk/OverlayUi.h"
#include "engine/sdk/SdkModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace zelvo::engine {

ZELVO_COMPONENT(SponsoredVideoOverlay, Component) { ZELVO_OPS(Close); }

namespace {

// The made-up products the stand-in advertises: a title, a line and the clip's colours.
struct Creative {
    const char* title;
    const char* line;
    unsigned from, to, accent, accent2;
    VideoClip::Shape::Kind kind;
};
constexpr Creative kCreatives[] = {
    {"BUBBLE HARBOR", "Pop your way across 500 islands", 0x0e5a8a, 0x3fc1c9, 0xffd23f, 0xff6b6b,
     VideoClip::Shape::Kind::Circle},
    {"TINY TRUCKS", "Deliver, upgrade, repeat", 0x3b1f5c, 0xe0607e, 0x7bd389, 0xfff3b0,
     VideoClip::Shape::Kind::Square},
    {"STAR GARDEN", "Grow a galaxy of flowers", 0x101a3a, 0x5b3c88, 0xf9c74f, 0x90e0ef,
     VideoClip::Shape::Kind::Triangle},
    {"PIXEL CHEF", "Cook fast, serve faster", 0x7a2e12, 0xf4a259, 0xfefae0, 0x8cb369,
     VideoClip::Shape::Kind::Ring},
};

std::shared_ptr<const VideoClip> MakeClip(const Creative& c, double seconds) {
    auto clip = std::make_shared<VideoClip>();
    clip->path = "(sponsored video)";
    // Longer than the countdown: the clip's closing fade to black must not come while the
    // player is still looking at it after the reward.
    clip->length = static_cast<float>(seconds) + 60.0f;
    clip->width = 320;
    clip->height = 180;
    clip->fps = 24.0f;
    clip->title = c.title;
    clip->subtitle = c.line;
    clip->background = {OverlayUi::Hex(c.from), OverlayUi::Hex(c.to), OverlayUi::Hex(c.from)};
    const float len = static_cast<float>(seconds);  // the shapes glide over the countdown
    for (int i = 0; i < 7; ++i) {
        VideoClip::Shape s;
        s.kind = i % 3 == 2 ? VideoClip::Shape::Kind::Ring : c.kind;
        s.color = OverlayUi::Hex(i % 2 ? c.accent2 : c.accent, 0.85f);
        s.size = 0.08f + 0.03f * static_cast<float>(i % 3);
        // Start columns run from 0.08 to 0.92, and a shape ends in the mirrored one: number 0
        // crosses to 0.92, number 3 stays at 0.5. Odd and even shapes travel in opposite vertical
        // directions.
        const float x = 0.08f + 0.14f * static_cast<float>(i);
        s.from = Vec2(x, i % 2 ? 0.95f : 0.05f);
        s.to = Vec2(1.0f - x, i % 2 ? 0.1f : 0.9f);
        s.start = 0.0f;
        // The ends are spread so the shapes do not turn together: with 5 seconds, from 2.5 s for
        // the first to 4.6 s for the last.
        s.end = len * (0.5f + 0.07f * static_cast<float>(i));
        s.pingPong = true;
        s.spin = i % 2 ? 90.0f : -60.0f;
        clip->shapes.push_back(s);
    }
    return clip;
}

// The engine's overlay (built once per engine, kept in the persistent scene).
Ref<Component>* Live() {
    SdkModule* module = SdkModule::Current();
    return module ? &module->videoOverlay : nullptr;
}

}  // namespace

SponsoredVideoOverlay* SponsoredVideoOverlay::Open(double seconds, int creative,
                                                   Callbacks callbacks) {
    Ref<Component>* live = Live();
    if (!live) return nullptr;
    // The cast is unchecked, so the slot must hold nothing but this component. It yields null
    // until the first opening.
    auto* overlay = static_cast<SponsoredVideoOverlay*>(live->Get());
    if (!overlay) {
        GameObject* root = OverlayUi::Canvas(kRootName, kSortingOrder);
        overlay = root->AddComponent<SponsoredVideoOverlay>();
        overlay->Build();
        *live = Ref<Component>(overlay);
    }
    overlay->Begin(seconds, creative, std::move(callbacks));
    return overlay;
}

SponsoredVideoOverlay* SponsoredVideoOverlay::Showing() {
    Ref<Component>* live = Live();
    auto* overlay = live ? static_cast<SponsoredVideoOverlay*>(live->Get()) : nullptr;
    // A closed overlay still exists, merely inactive, so its presence alone says nothing; open_
    // decides.
    return overlay && overlay->open_ ? overlay : nullptr;
}

void SponsoredVideoOverlay::Build() {
    GameObject* root = gameObject();
    // A raycast target, so that taps beside the buttons stop here instead of going on to the game.
    OverlayUi::AddImage(OverlayUi::Stretch(root, "Backdrop"), OverlayUi::Hex(0x05070d), "", true);
    // Top bar: the "Ad" badge and the countdown.
    GameObject* badge =
        OverlayUi::Rect(root, "Badge", Vec2(0.0f, 1.0f), Vec2(150, -120), Vec2(170, 80));
    OverlayUi::AddImage(badge, OverlayUi::Hex(0xffc93a), "rounded_rect");
    OverlayUi::AddText(badge, "Label", "AD", Vec2(0.0f), Vec2(170, 80), 48);
    GameObject* top = OverlayUi::Rect(root, "Top", Vec2(0.5f, 1.0f), Vec2(0, -120), Vec2(600, 90));
    countdown_ = OverlayUi::AddText(top, "Countdown", "", Vec2(0.0f), Vec2(600, 90), 50);

    // 1000 x 562 has the same shape as the 320 x 180 clip, about 16:9, so the picture is not
    // distorted.
    GameObject* screen = OverlayUi::Rect(root, "Screen", Vec2(0.5f), Vec2(0, 160), Vec2(1000, 562));
    auto* picture = screen->AddComponent<RawImage>();
    picture->raycastTarget = false;
    auto* player = screen->AddComponent<VideoPlayer>();
    player->playOnAwake = false;
    player->target = Ref<RawImage>(picture);
    player_ = Ref<VideoPlayer>(player);

    headline_ = OverlayUi::AddText(root, "Headline", "", Vec2(0, -250), Vec2(1000, 110), 76);
    caption_ = OverlayUi::AddText(root, "Caption", "", Vec2(0, -350), Vec2(1000, 80), 44, false);
    GameObject* bar = OverlayUi::Rect(root, "Progress", Vec2(0.5f), Vec2(0, -130), Vec2(1000, 16));
    OverlayUi::AddImage(bar, OverlayUi::Hex(0xffffff, 0.2f));
    GameObject* fill = OverlayUi::Stretch(bar, "Fill");
    Image* fillImage = OverlayUi::AddImage(fill, OverlayUi::Hex(0xffc93a));
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    fillImage->fillAmount = 0.0f;
    progress_ = Ref<Image>(fillImage);

    OverlayUi::AddButton(root, "InstallButton", "GET IT FREE", Vec2(0.5f, 0.0f), Vec2(0, 380),
                         Vec2(640, 170), OverlayUi::Hex(0x2fb84f),
                         [] { spdlog::info("sponsored video: install pressed (nothing opens)"); });
    // The listener keeps a Ref and looks it up on each press, so a press after the overlay is gone
    // does nothing.
    const Ref<SponsoredVideoOverlay> self(this);
    Button* close = OverlayUi::AddButton(
        root, "CloseButton", "", Vec2(1.0f, 1.0f), Vec2(-110, -120), Vec2(120, 120),
        OverlayUi::Hex(0x5a6275, 0.9f),
        [self] {
            if (SponsoredVideoOverlay* o = self.Get()) o->Close();
        },
        "close");
    // AddButton put the background image on the button's own object, so this is the background and
    // not the close icon on the child. Its colour tells whether the reward is earned.
    closeBack_ = Ref<Image>(close->gameObject()->GetComponent<Image>());
}

void SponsoredVideoOverlay::Begin(double seconds, int creative, Callbacks callbacks) {
    // Negative and large numbers wrap: with four entries, 6 and -6 both give number 2.
    const Creative& c = kCreatives[static_cast<std::size_t>(std::abs(creative)) %
                                   (sizeof kCreatives / sizeof kCreatives[0])];
    callbacks_ = std::move(callbacks);
    length_ = seconds;
    elapsed_ = 0.0;
    rewarded_ = false;
    open_ = true;
    if (Text* t = headline_.Get()) t->SetText(c.title);
    if (Text* t = caption_.Get()) t->SetText(c.line);
    if (Image* back = closeBack_.Get()) back->color = OverlayUi::Hex(0x5a6275, 0.9f);
    gameObject()->SetActive(true);
    if (VideoPlayer* player = player_.Get()) {
        player->clip = MakeClip(c, seconds);
        player->Play();
    }
    // Must be read before the scale is set to zero, because Close restores it: a game at 0.5 goes
    // on at 0.5.
    savedTimeScale_ = Time::timeScale();
    Time::SetTimeScale(0.0f);
    ShowCountdown();
    spdlog::info("sponsored video: {} ({:.0f} s)", c.title, seconds);
    if (callbacks_.displayed) callbacks_.displayed();
}

double SponsoredVideoOverlay::remaining() const { return std::max(0.0, length_ - elapsed_); }

void SponsoredVideoOverlay::ShowCountdown() {
    if (Text* t = countdown_.Get()) {
        // Rounds up: 4.2 seconds left show as 5. The tiny margin keeps an exact 4 from showing as
        // 5 through rounding error.
        t->SetText(rewarded_ ? "REWARD EARNED"
                             : "REWARD IN " +
                                   std::to_string(static_cast<int>(std::ceil(remaining() - 1e-6))));
    }
    if (Image* fill = progress_.Get()) {
        // A length of zero counts as a full bar, which avoids a division by zero.
        fill->SetFillAmount(static_cast<float>(length_ > 0 ? elapsed_ / length_ : 1.0));
    }
}

void SponsoredVideoOverlay::Update() {
    if (!open_) return;
    elapsed_ += Time::unscaledDeltaTime();
    if (!rewarded_ && elapsed_ >= length_ - 1e-6) {
        // Set before the callback so the reward is given once, and so that a callback that closes
        // the overlay finds it earned.
        rewarded_ = true;
        // The close button turns green: closing now keeps the reward.
        if (Image* back = closeBack_.Get()) back->color = OverlayUi::Hex(0x2fb84f);
        spdlog::info("sponsored video: watched to the end");
        if (callbacks_.rewarded) callbacks_.rewarded();
    }
    ShowCountdown();
}

void SponsoredVideoOverlay::Close() {
    if (!open_) return;
    // Cleared first, so a nested or second call returns at once and `closed` is reported once per
    // opening.
    open_ = false;
    if (VideoPlayer* player = player_.Get()) player->Stop();
    gameObject()->SetActive(false);
    // Time goes on as it was, unless something else changed the scale meanwhile.
    if (Time::timeScale() == 0.0f) Time::SetTimeScale(savedTimeScale_);
    spdlog::info("sponsored video: closed{}", rewarded_ ? "" : " early (no reward)");
    // The callbacks move to a local first because `closed` may open the overlay again, and Begin
    // would then overwrite the function while it runs.
    Callbacks callbacks = std::move(callbacks_);
    callbacks_ = {};
    if (callbacks.closed) callbacks.closed();
}

}  // namespace zelvo::engine
