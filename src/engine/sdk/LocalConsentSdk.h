#pragma once
// The consent SDK's local stand-in. Region `consent.region` = "eea" (or a debug geography
// that lists this device): consent is required until the player answers the form, an
// in-game panel (ConsentFormPanel); "other": not required. Each answer takes
// `consent.latency`; `consent.info_request_fails` makes the information request fail and
// `consent.form_available` = false reports no form. Tests can script every answer.
#include <optional>
#include <string>

#include "engine/sdk/ConsentSdk.h"

namespace zelvo::engine {

class SdkModule;

class LocalConsentSdk : public ConsentSdk {
public:
    explicit LocalConsentSdk(SdkModule& module) : module_(module) {}

    void RequestConsentInfoUpdate(const Request& request, Done done) override;
    bool IsConsentFormAvailable() const override { return formAvailable_; }
    Status consentStatus() const override { return status_; }
    void LoadForm(Done loaded) override;
    void ShowForm(Done dismissed) override;

    // The player's answer on the form (ACCEPT or DECLINE): the status becomes obtained.
    void Answer(bool accepted);

    // ---- Scripting (tests) ----------------------------------------------------------------
    struct Script {
        std::optional<std::string> infoError;  // the information request fails with it
        std::optional<bool> formAvailable;
        std::optional<Status> status;  // the status after the information request
        std::optional<std::string> loadError, showError;
    };
    void SetScript(Script script) { script_ = std::move(script); }
    int infoRequests() const { return infoRequests_; }
    int formLoads() const { return formLoads_; }
    int formShows() const { return formShows_; }
    std::optional<bool> accepted() const { return accepted_; }

    // The hashed identifier this device has for the debug geography.
    static constexpr const char* kDeviceHashedId = "ZELVO-DESKTOP-0001";

private:
    SdkModule& module_;
    Script script_;
    bool formAvailable_ = false;
    Status status_ = Status::Unknown;
    bool formLoaded_ = false;
    std::optional<bool> accepted_;
    Done dismissed_;
    int infoRequests_ = 0, formLoads_ = 0, formShows_ = 0;
};

}  // namespace zelvo::engine
