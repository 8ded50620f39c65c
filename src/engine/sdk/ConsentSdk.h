#pragma once
// The consent SDK as the game sees it: a consent-information request, then a consent form
// that may be loaded and shown. Every answer arrives later, on the main thread.
#include <functional>
#include <string>
#include <vector>

namespace zelvo::engine {

class ConsentSdk {
public:
    enum class Status { Unknown, Required, NotRequired, Obtained };
    struct Request {
        bool tagForUnderAgeOfConsent = false;
        // Debug settings: these (hashed) device identifiers are treated as in the EEA.
        std::vector<std::string> testDeviceHashedIds;
        bool debugGeographyEea = false;
    };
    // An empty error text means success.
    using Done = std::function<void(const std::string& error)>;

    virtual ~ConsentSdk() = default;
    virtual void RequestConsentInfoUpdate(const Request& request, Done done) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual Status consentStatus() const = 0;
    virtual void LoadForm(Done loaded) = 0;
    // Shows the loaded form; `dismissed` runs once the player has answered it.
    virtual void ShowForm(Done dismissed) = 0;
};

}  // namespace zelvo::engine
