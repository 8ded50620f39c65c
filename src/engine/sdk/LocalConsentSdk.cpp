/*
 * Plays the consent flow as a chain of delayed answers. The information request sets the status
 * and form availability, LoadForm turns availability into a loaded form, and ShowForm uses that
 * form up and holds the dismissal callback until Answer releases it. At each step a scripted value
 * takes precedence over the settings.
 */
#include "engine/sdk/LocalConsentSdk.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/sdk/ConsentFormPanel.h"
#include "engine/sdk/SdkModule.h"

namespace zelvo::engine {

void LocalConsentSdk::RequestConsentInfoUpdate(const Request& request, Done done) {
    ++infoRequests_;
    const SdkSettings& s = module_.settings();
    const bool debugEea =
        request.debugGeographyEea &&
        std::find(request.testDeviceHashedIds.begin(), request.testDeviceHashedIds.end(),
                  kDeviceHashedId) != request.testDeviceHashedIds.end();
    // The region is settled at the call and captured, whereas the script and the failure setting
    // are read when the delay ends. The debug flag counts only if this device's identifier is in
    // the list.
    const bool eea = s.consentRegion == "eea" || debugEea;
    module_.After(s.consentLatency, [this, eea, done = std::move(done)] {
        // A scripted empty string forces success even when the setting asks for a failure.
        std::string error = script_.infoError.value_or(
            module_.settings().consentInfoFails
                ? "the consent information request failed (consent.info_request_fails)"
                : "");
        // After a failed request the status and the form availability keep their earlier values.
        if (error.empty()) {
            formAvailable_ =
                script_.formAvailable.value_or(module_.settings().consentFormAvailable);
            // This asks whether there was an answer, not which one: after a decline accepted_
            // holds false, has_value() is true and the status is Obtained.
            const Status region = !eea                    ? Status::NotRequired
                                  : accepted_.has_value() ? Status::Obtained
                                                          : Status::Required;
            status_ = script_.status.value_or(region);
        }
        module_.Record("consent", "info_update",
                       {{"ok", error.empty()}, {"form_available", formAvailable_}});
        if (done) done(error);
    });
}

void LocalConsentSdk::LoadForm(Done loaded) {
    ++formLoads_;
    module_.After(module_.settings().consentLatency, [this, loaded = std::move(loaded)] {
        std::string error = script_.loadError.value_or("");
        // A scripted load error wins over this text, and any error also clears formLoaded_ from an
        // earlier load.
        if (error.empty() && !formAvailable_) error = "no consent form is available";
        formLoaded_ = error.empty();
        if (loaded) loaded(error);
    });
}

void LocalConsentSdk::ShowForm(Done dismissed) {
    ++formShows_;
    if (script_.showError || !formLoaded_) {
        const std::string error = script_.showError.value_or("the consent form is not loaded");
        module_.Post([dismissed = std::move(dismissed), error] {
            if (dismissed) dismissed(error);
        });
        return;
    }
    formLoaded_ = false;  // a loaded form is shown once
    dismissed_ = std::move(dismissed);
    ConsentFormPanel::Open(module_.settings().consentPrivacyPage);
}

void LocalConsentSdk::Answer(bool accepted) {
    accepted_ = accepted;
    status_ = Status::Obtained;
    module_.Record("consent", "answer", {{"accepted", accepted}});
    // The status is set before the callback is posted, so the callback sees Obtained. Emptying the
    // member means a second Answer posts nothing.
    Done dismissed = std::move(dismissed_);
    dismissed_ = {};
    if (dismissed) module_.Post([dismissed] { dismissed(""); });
}

}  // namespace zelvo::engine
