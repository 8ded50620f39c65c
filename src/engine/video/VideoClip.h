#pragma once
// A short video made by code from a JSON description: a title card over a moving colour
// gradient with shapes that glide, spin and pulse. The player paints it frame by frame.
//
//   {"length": 6, "width": 320, "height": 180, "fps": 30,
//    "title": "ZELVO BALL", "subtitle": "Roll to the finish",
//    "background": ["#1d2b6b", "#7b2f8f"], "titleColor": "#ffffff",
//    "shapes": [{"kind": "circle", "color": "#ffc93a", "size": 0.08,
//                "from": [0.1, 0.8], "to": [0.9, 0.2], "start": 0, "end": 3, "pingPong": true}]}
//
// Positions are fractions of the picture (0,0 top left); sizes fractions of its height.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bitmap.h"
#include "engine/core/Reflection.h"

namespace zelvo::engine {

class VideoClip {
public:
    struct Shape {
        enum class Kind { Circle, Ring, Square, Triangle };
        Kind kind = Kind::Circle;
        Color color{1.0f};
        float size = 0.1f;
        Vec2 from{0.5f}, to{0.5f};
        float start = 0.0f, end = 1.0f;
        bool pingPong = false;  // back and forth for the whole clip
        float spin = 0.0f;      // degrees per second
    };
    // A coverage mask of a line of text (one byte per pixel).
    struct TextMask {
        int width = 0, height = 0;
        std::vector<unsigned char> coverage;
    };

    std::string path;
    float length = 1.0f;
    int width = 320, height = 180;
    float fps = 30.0f;
    std::string title, subtitle;
    Color titleColor{1.0f};
    std::vector<Color> background{Color(0.1f, 0.15f, 0.4f, 1.0f), Color(0.45f, 0.2f, 0.55f, 1.0f)};
    std::vector<Shape> shapes;

    static std::shared_ptr<const VideoClip> Parse(const Json& j, const std::string& where);
    static std::shared_ptr<const VideoClip> Load(const std::string& assetPath);

    // The picture at time `t` (seconds) into `out`, which is resized to the clip's size.
    void Paint(float t, Bitmap& out, const TextMask* titleMask, const TextMask* subtitleMask) const;
    // Renders text with the TrueType font at `fontPath`; empty when the font does not load
    // (`error` says why).
    static TextMask RenderText(const std::string& text, float pixelSize,
                               const std::string& fontPath, std::string& error);
};

using VideoClipPtr = std::shared_ptr<const VideoClip>;

// Scene fields name the file: "clip": "videos/intro.json"; read and checked at scene load.
template <>
struct FieldCodec<VideoClipPtr> {
    static const char* Kind() { return "video"; }
    static void Load(VideoClipPtr& v, const Json& j, LoadContext& ctx);
    static Json Save(const VideoClipPtr& v);
    static void Copy(VideoClipPtr& d, const VideoClipPtr& s, const CopyContext&) { d = s; }
};

}  // namespace zelvo::engine
