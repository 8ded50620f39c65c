/*
 * Fills a settings structure from the settings file, falling back key by key: the structure starts
 * with its defaults, and a value replaces one only after its section and type, and where asked its
 * range or form, have been checked. One reader goes through the keys in turn, collecting the
 * problems and remembering the sections already reported, and hands the list to the caller at the
 * end. Secret keys are reported by name, without their default.
 */
#include "engine/sdk/SdkSettings.h"

#include <spdlog/spdlog.h>

#include <cctype>
#include <functional>
#include <set>

#include "engine/core/Settings.h"

namespace zelvo::engine {
namespace {

// One instance serves a whole load, since the missing sections must be remembered across keys. A
// rejected value leaves `out` untouched, so what it held on entry is the default.
struct Reader {
    std::vector<std::string> problems;
    std::set<std::string> missingSections;

    void Report(std::string line) {
        spdlog::warn("{}", line);
        problems.push_back(std::move(line));
    }
    // False when the key is absent (or its section is, reported once) or of another type.
    bool Check(const std::string& key, const char* wanted, std::initializer_list<const char*> ok,
               const std::string& fallback) {
        // The outermost missing section is reported once, for all the keys under it.
        for (std::size_t dot = key.find('.'); dot != std::string::npos;
             dot = key.find('.', dot + 1)) {
            // For ads.production.app_id this looks at ads, then at ads.production. If ads is no
            // table the walk ends there, so the inner section gets no report of its own.
            const std::string section = key.substr(0, dot);
            if (Settings::TypeOf(section) == "table") continue;
            // The second key of the same section finds the name already in the set and fails
            // silently.
            if (missingSections.insert(section).second) {
                Report("settings: the section [" + section +
                       "] is missing or not a table; its keys keep their defaults");
            }
            return false;
        }
        const std::string type = Settings::TypeOf(key);
        if (type.empty()) {
            Report("settings: " + key + " is missing; using the default" + fallback);
            return false;
        }
        for (const char* t : ok) {
            if (type == t) return true;
        }
        Report("settings: " + key + " should be " + wanted + ", not " + type +
               "; using the default" + fallback);
        return false;
    }
    // The text begins with a space because it is glued to the word "default"; for a secret it is
    // empty, so the report ends there.
    static std::string Shown(const std::string& value, bool secret) {
        return secret ? std::string() : " \"" + value + "\"";
    }

    void Text(const std::string& key, std::string& out, bool secret,
              const std::function<bool(const std::string&)>& valid = {},
              const char* rule = nullptr) {
        if (!Check(key, "text", {"string"}, Shown(out, secret))) return;
        std::string value = Settings::GetString(key, out);
        // A caller that passes `valid` must pass `rule` too, because the null default cannot be
        // joined to a string. The rejected value itself stays out of the report.
        if (valid && !valid(value)) {
            Report("settings: " + key + " " + rule + "; using the default" + Shown(out, secret));
            return;
        }
        out = std::move(value);
    }
    void Flag(const std::string& key, bool& out, bool secret = false) {
        if (!Check(key, "true or false", {"boolean"},
                   secret ? "" : std::string(" ") + (out ? "true" : "false")))
            return;
        out = Settings::GetBool(key, out);
    }
    void Number(const std::string& key, double& out, double min, double max) {
        const std::string fallback = " " + std::to_string(out);
        // Whole numbers count too, so both 5 and 5.0 are accepted for a length.
        if (!Check(key, "a number", {"integer", "float"}, fallback)) return;
        const double value = Settings::GetNumber(key, out);
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // rejected as well; the limits themselves are allowed.
        if (!(value >= min && value <= max)) {
            Report("settings: " + key + " should lie between " + std::to_string(min) + " and " +
                   std::to_string(max) + "; using the default" + fallback);
            return;
        }
        out = value;
    }
    void Texts(const std::string& key, std::vector<std::string>& out) {
        if (!Check(key, "a list of texts", {"array"}, "")) return;
        if (auto list = Settings::GetStrings(key)) {
            out = std::move(*list);
        } else {
            Report("settings: " + key + " should hold only texts; using the default");
        }
    }
    void Record(const std::string& section, SdkSettings::Placements& out) {
        Text(section + ".app_id", out.appId, true);
        const std::pair<const char*, std::array<std::string, 3>*> lists[] = {
            {"app_open", &out.appOpen},
            {"top_banner", &out.topBanner},
            {"bottom_banner", &out.bottomBanner},
            {"big_banner", &out.bigBanner},
        };
        for (const auto& [name, target] : lists) {
            // Starting from the defaults keeps the count at three when the read fails, so the copy
            // below only writes them back. A list of two is refused whole rather than mixed with a
            // default.
            std::vector<std::string> ids(target->begin(), target->end());
            const std::string key = section + "." + name;
            Texts(key, ids);
            if (ids.size() != target->size()) {
                Report("settings: " + key +
                       " should hold three unit identifiers; using the "
                       "defaults");
                continue;
            }
            std::copy(ids.begin(), ids.end(), target->begin());
        }
    }
};

bool IsHexKey(const std::string& s) {
    if (s.size() != 16) return false;
    for (char c : s) {
        // The cast matters: isxdigit is undefined for a negative char, which a byte above 127 can
        // be. Both letter cases pass.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

SdkSettings::Placements SdkSettings::TestPlacements() {
    Placements p;
    p.appId = "zelvo-local~test-app";
    p.appOpen = {"zelvo-local/app-open-1", "zelvo-local/app-open-2", "zelvo-local/app-open-3"};
    p.topBanner = {"zelvo-local/top-1", "zelvo-local/top-2", "zelvo-local/top-3"};
    p.bottomBanner = {"zelvo-local/bottom-1", "zelvo-local/bottom-2", "zelvo-local/bottom-3"};
    p.bigBanner = {"zelvo-local/big-1", "zelvo-local/big-2", "zelvo-local/big-3"};
    return p;
}

SdkSettings SdkSettings::Load(std::vector<std::string>* problems) {
    SdkSettings s;
    Reader r;
    r.Text(
        "consent.region", s.consentRegion, false,
        [](const std::string& v) { return v == "eea" || v == "other"; },
        "should be \"eea\" or \"other\"");
    r.Flag("consent.info_request_fails", s.consentInfoFails);
    r.Flag("consent.form_available", s.consentFormAvailable);
    r.Number("consent.latency", s.consentLatency, 0.0, 60.0);
    r.Text("consent.test_device_hashed_id", s.consentTestDeviceHashedId, true);
    r.Text(
        "consent.privacy_page", s.consentPrivacyPage, false,
        [](const std::string& v) {
            // rfind with position 0 looks only at the start, so it tests a prefix.
            return v.rfind("https://", 0) == 0 || v.rfind("http://", 0) == 0;
        },
        "should be an http or https address");

    r.Flag("ads.test_ads", s.testAds, true);
    r.Text("ads.sdk_key", s.sdkKey, true);
    r.Text("ads.rewarded_unit_id", s.rewardedUnitId, true);
    r.Texts("ads.test_devices", s.testDevices);
    r.Number("ads.init_latency", s.initLatency, 0.0, 60.0);
    r.Number("ads.load_latency", s.loadLatency, 0.0, 60.0);
    r.Number("ads.fill_rate", s.fillRate, 0.0, 1.0);
    r.Number("ads.video_seconds", s.videoSeconds, 0.5, 120.0);
    r.Number("ads.revenue", s.revenue, 0.0, 1000.0);
    // Both records start out with the test identifiers, so production holds those until the file
    // supplies its own.
    r.Record("ads.production", s.production);
    r.Record("ads.test", s.test);

    r.Flag("analytics.dependencies_fail", s.analyticsDependenciesFail);
    r.Number("analytics.latency", s.analyticsLatency, 0.0, 60.0);
    r.Text("analytics.attribution_app_key", s.attributionAppKey, true, IsHexKey,
           "should be 16 hexadecimal characters");
    r.Text("analytics.game_services_environment", s.gameServicesEnvironment, false);
    r.Flag("analytics.game_services_fail", s.gameServicesFail);
    // Replaces what the caller's list held; with a null pointer the problems are only logged.
    if (problems) *problems = std::move(r.problems);
    return s;
}

}  // namespace zelvo::engine
