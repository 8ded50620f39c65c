#pragma once
// A procedural sky preset: a vertical gradient (zenith, horizon, ground) with soft clouds,
// an optional star field, a sun (or moon) disc and the lighting that goes with it. The
// renderer bakes the gradient and clouds into a cube map once per preset; the sun is drawn
// where the scene's directional light comes from.
#include <string>
#include <vector>

#include "engine/core/Bitmap.h"
#include "engine/math/Math.h"

namespace zelvo::engine {

class Skybox {
public:
    std::string name;
    Color zenith, horizon, ground;
    Color cloudColor;
    float cloudCover = 0.4f;  // 0 clear .. 1 overcast
    float cloudScale = 1.0f;  // larger: smaller clouds
    float stars = 0.0f;       // 0 none .. 1 dense
    Color sunColor;
    float sunElevation = 45.0f;  // degrees above the horizon
    float sunAzimuth = 30.0f;    // degrees, clockwise from +Z seen from above
    float sunSize = 1.6f;        // angular radius, degrees
    // Default lighting when the scene has no Light / no ambient override.
    Color lightColor;
    float lightIntensity = 1.0f;
    Color ambientSky, ambientGround;

    // The built-in presets, in shop order (index 0 is the default "Day").
    static const std::vector<Skybox>& Presets();
    static int FindIndex(const std::string& name);  // -1 when unknown
    static std::string PresetNames();               // "Day, Sunset, ..." for messages

    // Direction towards the sun of this preset.
    Vec3 SunDirection() const;
    // Colour of the sky towards unit direction `dir`, without the sun disc.
    Color Sample(const Vec3& dir) const;
    // The sun disc and its glow added to `base` for a sun in direction `sunDir`.
    Color AddSun(const Color& base, const Vec3& dir, const Vec3& sunDir) const;
    // One face of a cube map of Sample, in GL's face order (+X, -X, +Y, -Y, +Z, -Z) and
    // texel orientation, `size` pixels square.
    BitmapPtr BakeFace(int face, int size) const;
    // The direction GL looks up for texel coordinates s, t (0..1) of a cube face.
    static Vec3 FaceDirection(int face, float s, float t);
};

}  // namespace zelvo::engine
