/*
 * Shows a message box and hides it again through a coroutine that waits in real time.
 */
#include "game/frontend/ScreenNotice.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace zelvo::game {
using namespace zelvo::engine;

ZELVO_COMPONENT(ScreenNotice, Component) {
    ZELVO_FIELDS(box, label, seconds);
    ZELVO_OPS(Show, Hide);
}

void ScreenNotice::Show(const std::string& message) {
    spdlog::info("notice: {}", message);
    if (label) label->SetText(message);
    if (box) box->SetActive(true);
    // Without this, the timer of an earlier message would hide the new one too soon.
    if (hiding_) StopCoroutine(hiding_);
    hiding_ = isActiveAndEnabled() ? StartCoroutine(HideLater(seconds)) : 0;
}

void ScreenNotice::Hide() {
    if (box) box->SetActive(false);
}

bool ScreenNotice::showing() const { return box && box->activeInHierarchy(); }

Task ScreenNotice::HideLater(float after) {
    co_await WaitForSecondsRealtime(after);
    // Cleared first, so that a later Show does not try to stop a finished coroutine.
    hiding_ = 0;
    Hide();
}

}  // namespace zelvo::game
