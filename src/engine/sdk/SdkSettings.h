#pragma once
// Everything the outside SDKs and their local stand-ins read from the settings file, read in
// one place: the sections [consent], [ads], [ads.production], [ads.test] and [analytics].
// A missing section or key, a value of the wrong type or out of range keeps the default and
// is reported once with the key's name. Keys, unit identifiers, test devices and the test
// switch are never written to the log (a report names the key, never its value).
#include <array>
#include <string>
#include <vector>

namespace zelvo::engine {

struct SdkSettings {
    // One record of the ad network's placements: the application identifier and three unit
    // identifiers each for app-open, top, bottom and big banners.
    struct Placements {
        std::string appId;
        std::array<std::string, 3> appOpen, topBanner, bottomBanner, bigBanner;
    };

    // Consent SDK stand-in.
    std::string consentRegion = "other";  // "eea": a form is required until consent is stored
    bool consentInfoFails = false;        // the information request answers with an error
    bool consentFormAvailable = true;
    double consentLatency = 0.3;  // seconds of real time for each answer
    std::string consentTestDeviceHashedId;
    std::string consentPrivacyPage = "https://zelvo.example/ad-privacy";

    // Ad network and mediation stand-ins.
    bool testAds = true;  // the test switch: the test placement record is used
    std::string sdkKey = "ZELVO-LOCAL-MEDIATION-KEY";
    std::string rewardedUnitId = "zelvo-local/rewarded-test";
    std::vector<std::string> testDevices;
    double initLatency = 0.5;   // ad network and mediation start-up, seconds of real time
    double loadLatency = 1.0;   // a rewarded video's load
    double fillRate = 1.0;      // chance that a load fills, 0..1
    double videoSeconds = 5.0;  // length of the sponsored video (real time)
    double revenue = 0.012;     // revenue reported per paid impression, USD
    Placements production = TestPlacements();
    Placements test = TestPlacements();

    // Analytics stand-ins.
    bool analyticsDependenciesFail = false;
    double analyticsLatency = 0.3;
    std::string attributionAppKey = "0a1b2c3d4e5f6789";  // 16 hexadecimal characters
    std::string gameServicesEnvironment = "production";
    bool gameServicesFail = false;

    // The ad network's own test identifiers (defaults of both records).
    static Placements TestPlacements();

    // Reads the current engine's settings file; each problem is logged once (warn) and kept
    // in `problems` (tests read them).
    static SdkSettings Load(std::vector<std::string>* problems = nullptr);
};

}  // namespace zelvo::engine
