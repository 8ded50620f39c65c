#pragma once
// Keyframed animation of a small object tree, read from a JSON file: tracks that drive a
// property of the root or of a child found by relative path, and events that call an
// operation by name at a clip time. Timelines use the same file form (duration, signals).
//
//   {"length": 1.0, "loop": true,
//    "tracks": [{"path": "Needle", "property": "localEulerAngles", "interp": "linear",
//                "keys": [[0, [0, 0, -60]], [0.5, [0, 0, 60]], [1, [0, 0, -60]]]}],
//    "events": [{"time": 0.5, "call": "Action", "arg": 3}]}
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace zelvo::engine {

enum class AnimProperty {
    LocalPosition,     // vec3
    LocalEulerAngles,  // vec3, degrees, interpolated as numbers (a key of 360 turns fully)
    LocalScale,        // vec3 (a number means uniform)
    Color,             // rgba of the object's Image, RawImage or Text
    Alpha,             // its alpha (or a CanvasGroup's)
    FillAmount,        // an Image's fill amount
    AnchoredPosition,  // vec2 of the RectTransform
    Active,            // the object's active flag (always stepped)
};

enum class KeyInterp { Linear, Step, Smooth };

struct AnimKey {
    float time = 0.0f;
    Vec4 value{0.0f};
};

struct AnimTrack {
    std::string path;  // "" is the animated object itself
    AnimProperty property = AnimProperty::LocalPosition;
    KeyInterp interp = KeyInterp::Linear;
    std::vector<AnimKey> keys;  // sorted by time, at least one
    Vec4 Sample(float time) const;
};

struct AnimEvent {
    float time = 0.0f;
    std::string target;     // path from the animated object; "" is the object itself
    std::string component;  // optional type name ("ActionEvent.Action")
    std::string call;
    OpArg arg;
};

class AnimationClip {
public:
    std::string path;  // the file, for messages
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  // sorted by time

    // `where` names the source in messages. Throws AssetError.
    static std::shared_ptr<const AnimationClip> Parse(const Json& j, const std::string& where);
    // Reads an asset file (path under the assets folder). Throws AssetError naming the file.
    static std::shared_ptr<const AnimationClip> Load(const std::string& assetPath);

    static const char* PropertyName(AnimProperty p);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// Scene fields name the file: "timeline": "anim/intro.timeline.json" (null for none). The
// file is read and checked when the scene loads.
template <>
struct FieldCodec<AnimationClipPtr> {
    static const char* Kind() { return "animation"; }
    static void Load(AnimationClipPtr& v, const Json& j, LoadContext& ctx);
    static Json Save(const AnimationClipPtr& v);
    static void Copy(AnimationClipPtr& d, const AnimationClipPtr& s, const CopyContext&) { d = s; }
};

namespace detail {
Json ReadAssetJson(const std::string& assetPath);  // throws AssetError naming the file
}

}  // namespace zelvo::engine
