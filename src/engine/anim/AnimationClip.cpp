/*
 * Reads animation clips from JSON and samples their tracks. Loading goes from file text to JSON to
 * a clip, and each step throws an AssetError naming the file and, inside the clip, the place of
 * the mistake. Parsing sets up what sampling relies on: a track has at least one key and its key
 * times strictly increase. Key values of every property are held in the same four-float vector, so
 * one sampling routine serves them all. A clip remembers its path, which is what gets saved in
 * place of its contents.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/JsonFile.h"
#include "engine/core/TextFile.h"

namespace zelvo::engine {
namespace {

// `components` is how many numbers a key of this property takes.
struct PropertyInfo {
    const char* name;
    AnimProperty property;
    int components;
};
// Two names may share a property: "localRotation" is read as Euler angles too, so it takes three
// numbers, not a quaternion. Order matters there, as PropertyName returns the first match,
// "localEulerAngles". A new property also needs its name in the error text in Parse.
constexpr PropertyInfo kProperties[] = {
    {"localPosition", AnimProperty::LocalPosition, 3},
    {"localEulerAngles", AnimProperty::LocalEulerAngles, 3},
    {"localRotation", AnimProperty::LocalEulerAngles, 3},
    {"localScale", AnimProperty::LocalScale, 3},
    {"color", AnimProperty::Color, 4},
    {"alpha", AnimProperty::Alpha, 1},
    {"fillAmount", AnimProperty::FillAmount, 1},
    {"anchoredPosition", AnimProperty::AnchoredPosition, 2},
    {"active", AnimProperty::Active, 1},
};

// Accepts both cases and returns -1 for anything else, which the caller must test before using the
// digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Converts one key's value to the common vector. Single values sit in the first component, with a
// bool as 1 or 0. A value of the wrong shape throws, with the expected form and the found JSON in
// the message.
Vec4 KeyValue(const Json& v, const PropertyInfo& p, const std::string& where) {
    const std::string expected = p.property == AnimProperty::Active ? "true or false"
                                 : p.components == 1                ? "a number"
                                 : p.property == AnimProperty::Color
                                     ? "[r, g, b, a] or \"#rrggbb\""
                                     : "an array of " + std::to_string(p.components) + " numbers";
    // Always throws; the Vec4 return type only lets the branches below write `return fail()`.
    auto fail = [&]() -> Vec4 {
        throw AssetError(where + ": " + p.name + " keys take " + expected + ", found " + v.dump());
    };
    if (p.property == AnimProperty::Active) {
        if (!v.is_boolean()) return fail();
        return Vec4(v.get<bool>() ? 1.0f : 0.0f, 0, 0, 0);
    }
    if (p.components == 1) {
        if (!v.is_number()) return fail();
        return Vec4(v.get<float>(), 0, 0, 0);
    }
    // One number scales all axes alike: 2 becomes (2, 2, 2). This must precede the array test,
    // which would refuse it.
    if (p.property == AnimProperty::LocalScale && v.is_number())
        return Vec4(Vec3(v.get<float>()), 0);
    if (p.property == AnimProperty::Color && v.is_string()) {
        const std::string s = v.get<std::string>();
        // Seven characters are "#rrggbb" and nine are "#rrggbbaa".
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return fail();
        // Alpha starts at 1, so the short form is opaque. "#ff8000" has three pairs and gives (1,
        // 0.502, 0, 1).
        Vec4 c(1.0f);
        for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            const int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
            if (hi < 0 || lo < 0) return fail();
            c[static_cast<int>(i)] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return c;
    }
    const int n = p.property == AnimProperty::Color ? 4 : p.components;
    // A colour may leave out alpha: [r, g, b] passes, and the 1 preset in the last component below
    // makes it opaque.
    const bool rgb = p.property == AnimProperty::Color && v.is_array() && v.size() == 3;
    if (!v.is_array() || (v.size() != static_cast<std::size_t>(n) && !rgb)) return fail();
    Vec4 out(0.0f, 0.0f, 0.0f, 1.0f);
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return fail();
        out[static_cast<int>(i)] = v[i].get<float>();
    }
    return out;
}

// The JSON type decides the argument's type. Integers are tested before numbers in general,
// because is_number is true for both: 3 stays an int while 3.0 becomes a float. Null, arrays and
// objects are refused.
OpArg EventArg(const Json& a, const std::string& where) {
    if (a.is_boolean()) return a.get<bool>();
    if (a.is_number_integer()) return a.get<int>();
    if (a.is_number()) return a.get<float>();
    if (a.is_string()) return a.get<std::string>();
    throw AssetError(where + ": an event argument is a bool, number or string");
}

// Makes a misspelt key an error instead of a setting that silently does nothing. A key added to
// the format must be added to the caller's list as well.
void CheckKeys(const Json& o, std::initializer_list<const char*> allowed,
               const std::string& where) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (std::find_if(allowed.begin(), allowed.end(),
                         [&](const char* k) { return it.key() == k; }) == allowed.end())
            throw AssetError(where + ": unknown key \"" + it.key() + "\"");
    }
}

// The fallback is only for an absent key; a present one of another type, null included, throws.
// Callers pass -1 to recognise a value that was not given.
float Number(const Json& o, const char* key, float fallback, const std::string& where) {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_number()) throw AssetError(where + "/" + key + ": expected a number");
    // At the top level `where` ends in ": ", so the message reads "file: /length: ...".
    return o[key].get<float>();
}

}  // namespace

// Needs at least one key. Before the first key and after the last one the value is held, not
// extrapolated; looping is not handled here.
Vec4 AnimTrack::Sample(float t) const {
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than `t`. The two returns above leave `t` strictly between the
    // first and last times, so this is neither the first key nor the end, and the key before it
    // exists. With keys at 0, 1 and 3 and t = 1, it finds 3 and blends from 1.
    const auto it = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float v, const AnimKey& k) { return v < k.time; });
    const AnimKey& b = *it;
    const AnimKey& a = *(it - 1);
    // Holds the earlier key until the next one's time is reached. Testing the property too keeps
    // on/off values from being blended, whatever the track's interp says.
    if (interp == KeyInterp::Step || property == AnimProperty::Active) return a.value;
    const float span = b.time - a.time;
    float u = span > 0.0f ? (t - a.time) / span : 1.0f;
    // Eases in and out. For values 0 to 10 between times 1 and 3, t = 1.5 gives u = 0.25 and a
    // linear result of 2.5; smoothing turns u into 0.15625 and the result into 1.5625.
    if (interp == KeyInterp::Smooth) u = u * u * (3.0f - 2.0f * u);
    // Blends each component as a plain number, angles included: from 350 to 10 degrees the track
    // runs back through 180, not across 0.
    return a.value + (b.value - a.value) * u;
}

const char* AnimationClip::PropertyName(AnimProperty p) {
    for (const auto& info : kProperties) {
        if (info.property == p) return info.name;
    }
    return "?";
}

// `where` starts every error message and also becomes the clip's path, so it should be the asset
// path if the clip is to be saved and loaded again. The first mistake throws and no partial clip
// is returned.
std::shared_ptr<const AnimationClip> AnimationClip::Parse(const Json& j, const std::string& where) {
    if (!j.is_object()) throw AssetError(where + ": an animation is a JSON object");
    CheckKeys(j, {"length", "duration", "loop", "tracks", "events", "signals"}, where);
    auto clip = std::make_shared<AnimationClip>();
    clip->path = where;
    // Timelines say "duration" and "signals"; clips say "length" and "events".
    const char* lengthKey = j.contains("duration") ? "duration" : "length";
    // When both names are present the timeline one wins and the other is not read. -1 marks a
    // missing length; it is filled in at the end, and so is any negative length in the file.
    clip->length = Number(j, lengthKey, -1.0f, where + ": ");
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) throw AssetError(where + ": /loop: expected true or false");
        clip->loop = j["loop"].get<bool>();
    }
    // Collects the latest time over all tracks and events. Keys ending at 1.5 and an event at 2
    // give a clip of length 2; with neither, the length is 0.
    float lastKey = 0.0f;
    if (j.contains("tracks")) {
        const Json& tracks = j["tracks"];
        if (!tracks.is_array()) throw AssetError(where + ": /tracks: expected an array");
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const std::string at = where + ": /tracks/" + std::to_string(i);
            const Json& t = tracks[i];
            if (!t.is_object()) throw AssetError(at + ": a track is an object");
            CheckKeys(t, {"path", "property", "interp", "keys"}, at);
            AnimTrack track;
            if (t.contains("path")) {
                if (!t["path"].is_string()) throw AssetError(at + "/path: expected a string");
                track.path = t["path"].get<std::string>();
            }
            if (!t.contains("property") || !t["property"].is_string())
                throw AssetError(at + ": a track needs \"property\"");
            const std::string prop = t["property"].get<std::string>();
            const PropertyInfo* info = nullptr;
            for (const auto& p : kProperties) {
                if (prop == p.name) info = &p;
            }
            if (!info) {
                throw AssetError(at + "/property: unknown property \"" + prop +
                                 "\" (localPosition, localEulerAngles, localScale, color, alpha, "
                                 "fillAmount, anchoredPosition, active)");
            }
            track.property = info->property;
            if (t.contains("interp")) {
                // A value that is not a string becomes empty here, so it ends in the same error as
                // an unknown word.
                const std::string interp =
                    t["interp"].is_string() ? t["interp"].get<std::string>() : "";
                if (interp == "linear") {
                    track.interp = KeyInterp::Linear;
                } else if (interp == "step") {
                    track.interp = KeyInterp::Step;
                } else if (interp == "smooth") {
                    track.interp = KeyInterp::Smooth;
                } else {
                    throw AssetError(at + "/interp: expected \"linear\", \"step\" or \"smooth\"");
                }
            }
            // Overrides a stated "linear" or "smooth", since there is nothing between on and off.
            if (track.property == AnimProperty::Active) track.interp = KeyInterp::Step;
            if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
                throw AssetError(at + "/keys: expected a non-empty array of [time, value]");
            // Starts below zero so that a first key at time 0 passes the strict comparison. Two
            // keys at the same time are refused.
            float previous = -1.0f;
            for (std::size_t k = 0; k < t["keys"].size(); ++k) {
                const std::string kat = at + "/keys/" + std::to_string(k);
                const Json& key = t["keys"][k];
                if (!key.is_array() || key.size() != 2 || !key[0].is_number())
                    throw AssetError(kat + ": a key is [time, value]");
                const float time = key[0].get<float>();
                if (time < 0.0f || time <= previous)
                    throw AssetError(kat + ": key times must increase from 0");
                previous = time;
                track.keys.push_back({time, KeyValue(key[1], *info, kat)});
            }
            lastKey = std::max(lastKey, track.keys.back().time);
            clip->tracks.push_back(std::move(track));
        }
    }
    const char* eventsKey = j.contains("signals") ? "signals" : "events";
    if (j.contains(eventsKey)) {
        const Json& events = j[eventsKey];
        if (!events.is_array()) throw AssetError(where + ": /" + eventsKey + ": expected an array");
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::string at = where + ": /" + eventsKey + "/" + std::to_string(i);
            const Json& e = events[i];
            if (!e.is_object()) throw AssetError(at + ": an event is an object");
            CheckKeys(e, {"time", "target", "call", "arg"}, at);
            AnimEvent ev;
            // A missing time becomes -1 and so fails the next test with the same message as a
            // negative one.
            ev.time = Number(e, "time", -1.0f, at);
            if (ev.time < 0.0f) throw AssetError(at + "/time: an event needs a time of 0 or more");
            if (!e.contains("call") || !e["call"].is_string() ||
                e["call"].get<std::string>().empty())
                throw AssetError(at + ": an event needs \"call\" (an operation name)");
            std::string call = e["call"].get<std::string>();
            // Splits at the last dot: "Door.Open" calls Open with component "Door", and
            // "a.Door.Open" gives component "a.Door". Without a dot the component keeps its
            // default.
            if (const auto dot = call.rfind('.'); dot != std::string::npos) {
                ev.component = call.substr(0, dot);
                call = call.substr(dot + 1);
            }
            ev.call = call;
            if (e.contains("target")) {
                if (!e["target"].is_string()) throw AssetError(at + "/target: expected a path");
                ev.target = e["target"].get<std::string>();
            }
            if (e.contains("arg")) ev.arg = EventArg(e["arg"], at + "/arg");
            lastKey = std::max(lastKey, ev.time);
            clip->events.push_back(std::move(ev));
        }
        // Events may stand in the file in any order, unlike keys. The stable sort keeps file order
        // for events at the same time.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    // Without a stated length a clip lasts until its last key or event.
    if (clip->length < 0.0f) clip->length = lastKey;
    return clip;
}

namespace detail {
// With an engine running, the path is resolved in its assets folder; without one it is used as it
// stands, so files can be read before an engine exists. Errors name the path as given, not the
// resolved one.
Json ReadAssetJson(const std::string& assetPath) {
    Engine* engine = Engine::CurrentOrNull();
    const std::string full = engine ? engine->AssetPath(assetPath) : assetPath;
    std::string text;
    if (const LoadResult r = TextFile::Read(full, text, TextFile::kAssetLimit); r.failed())
        throw AssetError(assetPath + ": cannot open the file (" + r.message() + ")");
    Json j;
    if (const LoadResult r = JsonFile::Parse(text, j); r.failed())
        throw AssetError(assetPath + ": " + r.message());
    return j;
}
}  // namespace detail

// Reads the file anew on each call and does no caching of its own.
std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& assetPath) {
    return Parse(detail::ReadAssetJson(assetPath), assetPath);
}

void FieldCodec<AnimationClipPtr>::Load(AnimationClipPtr& v, const Json& j, LoadContext&) {
    detail::LoadAssetByPath(v, j, "an animation file path or null", &AnimationClip::Load);
}

// Writes only the path, or JSON null for no clip, the two forms that loading accepts.
Json FieldCodec<AnimationClipPtr>::Save(const AnimationClipPtr& v) {
    return v ? Json(v->path) : Json();
}

}  // namespace zelvo::engine
