/*
 * Shows the consent form over the game and passes the player's answer to the local consent SDK.
 * The current SdkModule holds the reference to the one panel, so Open builds the widgets once and
 * later calls show the same panel again. open_ tells whether an answer is still awaited: Open sets
 * it, Answer clears it, and Showing returns the panel only while it is set.
 */
#include "engine/sdk/ConsentFormPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/device/Browser.h"
#include "engine/sdk/LocalConsentSdk.h"
#include "engine/sdk/OverlayUi.h"
#include "engine/sdk/SdkModule.h"
#include "engine/ui/Text.h"

namespace zelvo::engine {

ZELVO_COMPONENT(ConsentFormPanel, Component) { ZELVO_OPS(Accept, Decline, OpenPrivacyPage); }

// Returns null when there is no current SdkModule, so callers must check the result.
ConsentFormPanel* ConsentFormPanel::Open(const std::string& privacyPage) {
    SdkModule* module = SdkModule::Current();
    if (!module) return nullptr;
    // The cast is unchecked: consentForm is typed as a plain Component, so nothing but a
    // ConsentFormPanel may be stored in it.
    auto* panel = static_cast<ConsentFormPanel*>(module->consentForm.Get());
    if (!panel) {
        GameObject* root = OverlayUi::Canvas(kRootName, kSortingOrder);
        panel = root->AddComponent<ConsentFormPanel>();
        panel->Build();
        module->consentForm = Ref<Component>(panel);
    }
    // Set on each call, so a reused panel opens the page given last.
    panel->privacyPage_ = privacyPage;
    panel->open_ = true;
    panel->gameObject()->SetActive(true);
    return panel;
}

ConsentFormPanel* ConsentFormPanel::Showing() {
    SdkModule* module = SdkModule::Current();
    auto* panel = module ? static_cast<ConsentFormPanel*>(module->consentForm.Get()) : nullptr;
    // A closed panel still exists, only inactive, so finding it is not enough; open_ must be set
    // too.
    return panel && panel->open_ ? panel : nullptr;
}

void ConsentFormPanel::Build() {
    GameObject* root = gameObject();
    OverlayUi::AddImage(OverlayUi::Stretch(root, "Backdrop"), OverlayUi::Hex(0x0b1020, 0.85f), "",
                        true);
    // The buttons must fit the card's height of 1180, which reaches 590 below its middle. Taking
    // offsets as middle to middle, DECLINE at -490 with height 120 ends at -550, leaving 40.
    GameObject* card = OverlayUi::Rect(root, "Card", Vec2(0.5f), Vec2(0.0f), Vec2(920, 1180));
    OverlayUi::AddImage(card, OverlayUi::Hex(0x14213d, 0.97f), "rounded_rect", true);
    OverlayUi::AddText(card, "Title", "YOUR PRIVACY", Vec2(0, 470), Vec2(860, 120), 84);
    Text* body = OverlayUi::AddText(
        card, "Body",
        "Zelvo Ball is free because it shows sponsored videos. With your consent our ad "
        "partners may use data from this device to choose the videos you see and to measure "
        "them. You can play either way; declining only makes the videos less personal.",
        Vec2(0, 170), Vec2(800, 460), 44, false);
    body->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    body->lineSpacing = 1.15f;
    // The button callbacks hold this reference instead of a raw this, and look the panel up at
    // each click; if it is gone, the click does nothing.
    const Ref<ConsentFormPanel> self(this);
    // Wraps a member function without arguments as a click handler. The inner lambda copies self
    // and op, because it outlives this call to Build.
    auto call = [self](void (ConsentFormPanel::*op)()) {
        return [self, op] {
            if (ConsentFormPanel* p = self.Get()) (p->*op)();
        };
    };
    OverlayUi::AddButton(card, "PrivacyButton", "PRIVACY POLICY", Vec2(0.5f), Vec2(0, -140),
                         Vec2(620, 120), OverlayUi::Hex(0x2f7fe0),
                         call(&ConsentFormPanel::OpenPrivacyPage));
    OverlayUi::AddButton(card, "AcceptButton", "ACCEPT", Vec2(0.5f), Vec2(0, -320), Vec2(680, 170),
                         OverlayUi::Hex(0x2fb84f), call(&ConsentFormPanel::Accept));
    OverlayUi::AddButton(card, "DeclineButton", "DECLINE", Vec2(0.5f), Vec2(0, -490),
                         Vec2(520, 120), OverlayUi::Hex(0x5a6275),
                         call(&ConsentFormPanel::Decline));
}

void ConsentFormPanel::Accept() { Answer(true); }
void ConsentFormPanel::Decline() { Answer(false); }

void ConsentFormPanel::OpenPrivacyPage() {
    // The browser facade accepts only http and https addresses and says why otherwise.
    Browser::OpenURL(privacyPage_);
}

void ConsentFormPanel::Answer(bool accepted) {
    // Only the first answer counts: a second click, or Accept followed by Decline, stops here
    // until Open is called again.
    if (!open_) return;
    open_ = false;
    gameObject()->SetActive(false);
    // Reported last, when the panel is already closed and hidden, so code that runs in response
    // sees Showing() return null and may call Open again without this method closing the new form.
    if (SdkModule* module = SdkModule::Current()) module->localConsent().Answer(accepted);
}

}  // namespace zelvo::engine
