/*
 * Computes sky colours on the CPU from a small set of preset parameters. The preset table is built
 * on first use, and the name lookups walk it in order. Sample turns a direction into gradient,
 * clouds and stars, and BakeFace calls it for each texel of a cube face through FaceDirection.
 * AddSun stays apart from Sample, so baked faces hold no sun and it can be placed in another
 * direction later. Clouds and stars come from a stateless hash, so equal input gives an equal sky.
 */
#include "engine/render/Skybox.h"

#include <algorithm>
#include <cmath>

namespace zelvo::engine {
namespace {

Color Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

// Mixes in unsigned arithmetic, where overflow wraps by definition, and scales the low 24 bits to
// 0..1 inclusive; a float holds 24 bits exactly.
float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / float(0xffffff);
}

// Blends the hashes of the four surrounding lattice corners with weights that are flat at the cell
// edges, so cells join without creases. floor keeps negative input in the right cell: -0.3 lies in
// cell -1 at fraction 0.7.
float ValueNoise(float x, float y, int seed) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - ix, fy = y - iy;
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    const float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return math::LerpUnclamped(math::LerpUnclamped(a, b, sx), math::LerpUnclamped(c, d, sx), sy);
}

// Adds five octaves of halving weight and divides by their sum, 0.96875, so the result stays
// within 0..1.
float Fbm(float x, float y) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < 5; ++o) {
        sum += amp * ValueNoise(x, y, o + 7);
        norm += amp;
        amp *= 0.5f;
        // Rotate between octaves so the grid does not show.
        const float nx = x * 1.6f - y * 1.2f, ny = x * 1.2f + y * 1.6f;
        // The step above also scales by sqrt(1.6 * 1.6 + 1.2 * 1.2) = 2, doubling the frequency
        // per octave. The offsets stop the origin from mapping onto itself each time.
        x = nx + 17.0f;
        y = ny + 5.0f;
    }
    return sum / norm;
}

float Smooth(float e0, float e1, float x) {
    const float t = math::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// cloudScale and sunSize are not parameters, so presets keep the class defaults for them; both
// ambient colours are derived here.
Skybox Make(const char* name, Color zenith, Color horizon, Color ground, Color clouds, float cover,
            float elevation, float azimuth, Color sun, Color light, float intensity,
            float stars = 0.0f) {
    Skybox s;
    s.name = name;
    s.zenith = zenith;
    s.horizon = horizon;
    s.ground = ground;
    s.cloudColor = clouds;
    s.cloudCover = cover;
    s.sunElevation = elevation;
    s.sunAzimuth = azimuth;
    s.sunColor = sun;
    s.lightColor = light;
    s.lightIntensity = intensity;
    s.stars = stars;
    // Soft ambient from the sky above and the ground below.
    s.ambientSky = math::Lerp(zenith, horizon, 0.5f) * 0.42f + Color(0.06f, 0.06f, 0.06f, 0.0f);
    s.ambientGround = math::Lerp(ground, horizon, 0.3f) * 0.32f;
    s.ambientSky.a = s.ambientGround.a = 1.0f;
    return s;
}

}  // namespace

// The static is initialised once, even with several threads, and the reference stays valid
// afterwards. Night alone passes the trailing star density.
const std::vector<Skybox>& Skybox::Presets() {
    static const std::vector<Skybox> presets = {
        Make("Day", Rgb(0.22f, 0.47f, 0.88f), Rgb(0.72f, 0.86f, 0.97f), Rgb(0.56f, 0.64f, 0.72f),
             Rgb(1.0f, 1.0f, 1.0f), 0.42f, 48, 35, Rgb(1.0f, 0.97f, 0.88f), Rgb(1.0f, 0.96f, 0.88f),
             1.0f),
        Make("Sunset", Rgb(0.18f, 0.20f, 0.48f), Rgb(1.0f, 0.58f, 0.34f), Rgb(0.36f, 0.24f, 0.30f),
             Rgb(1.0f, 0.72f, 0.58f), 0.40f, 9, 20, Rgb(1.0f, 0.78f, 0.45f),
             Rgb(1.0f, 0.72f, 0.50f), 0.95f),
        Make("Night", Rgb(0.02f, 0.04f, 0.12f), Rgb(0.12f, 0.18f, 0.34f), Rgb(0.05f, 0.06f, 0.10f),
             Rgb(0.30f, 0.34f, 0.46f), 0.30f, 38, -40, Rgb(0.88f, 0.92f, 1.0f),
             Rgb(0.62f, 0.70f, 0.95f), 0.7f, 1.0f),
        Make("Candy", Rgb(0.60f, 0.44f, 0.94f), Rgb(1.0f, 0.76f, 0.88f), Rgb(0.80f, 0.62f, 0.80f),
             Rgb(1.0f, 0.94f, 0.98f), 0.50f, 42, 60, Rgb(1.0f, 0.95f, 0.90f),
             Rgb(1.0f, 0.92f, 0.95f), 1.0f),
        Make("Mint", Rgb(0.16f, 0.64f, 0.70f), Rgb(0.80f, 0.97f, 0.90f), Rgb(0.50f, 0.72f, 0.66f),
             Rgb(0.96f, 1.0f, 0.98f), 0.38f, 52, -20, Rgb(1.0f, 1.0f, 0.92f),
             Rgb(0.98f, 1.0f, 0.94f), 1.0f),
        Make("Desert", Rgb(0.40f, 0.60f, 0.86f), Rgb(0.98f, 0.86f, 0.66f), Rgb(0.80f, 0.64f, 0.44f),
             Rgb(1.0f, 0.96f, 0.90f), 0.18f, 58, 10, Rgb(1.0f, 0.95f, 0.80f),
             Rgb(1.0f, 0.93f, 0.80f), 1.1f),
        Make("Storm", Rgb(0.30f, 0.34f, 0.40f), Rgb(0.62f, 0.66f, 0.70f), Rgb(0.34f, 0.36f, 0.40f),
             Rgb(0.78f, 0.80f, 0.84f), 0.85f, 40, 0, Rgb(0.9f, 0.9f, 0.9f),
             Rgb(0.85f, 0.87f, 0.92f), 0.75f),
    };
    return presets;
}

int Skybox::FindIndex(const std::string& name) {
    const auto& p = Presets();
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::string Skybox::PresetNames() {
    std::string out;
    for (const Skybox& s : Presets()) out += (out.empty() ? "" : ", ") + s.name;
    return out;
}

// Converts the two angles to a unit vector. Day, at elevation 48 and azimuth 35, gives about
// (0.38, 0.74, 0.55).
Vec3 Skybox::SunDirection() const {
    const float e = sunElevation * math::kDeg2Rad, a = sunAzimuth * math::kDeg2Rad;
    return {std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
}

Color Skybox::Sample(const Vec3& dir) const {
    const float y = dir.y;
    Color c;
    if (y >= 0.0f) {
        // Most of the colour change sits close to the horizon.
        const float t = std::pow(math::Clamp01(y), 0.55f);
        // The exponent below 1 speeds up the start of the blend: y = 0.1 is already 28% of the way
        // to the zenith.
        c = math::Lerp(horizon, zenith, t);
        if (cloudCover > 0.0f) {
            // Dividing by the height projects the direction onto a flat cloud layer; the lower
            // bound of 0.02 avoids a division by zero at the horizon.
            const float h = std::max(y, 0.02f);
            const float px = dir.x / h * 0.9f * cloudScale, pz = dir.z / h * 0.9f * cloudScale;
            const float n = Fbm(px + 3.0f, pz - 2.0f);
            // More cover lowers both noise thresholds. A cover of 0.42 starts clouds at 0.435 and
            // makes them full at 0.79.
            const float density =
                Smooth(1.0f - cloudCover * 0.75f - 0.25f, 1.0f - cloudCover * 0.5f, n);
            // Clouds thin out towards the horizon, where they would crowd together.
            const float fade = Smooth(0.02f, 0.25f, y);
            const float shade = 0.82f + 0.18f * Smooth(0.35f, 0.9f, n);
            const Color cloud = cloudColor * shade;
            c = math::Lerp(c, Color(cloud.r, cloud.g, cloud.b, 1.0f), density * fade * 0.9f);
        }
        if (stars > 0.0f) {
            // Splits the sky into cells of 1/160 radian, about 0.36 degrees, and lets the hash of
            // a cell decide whether it holds a star.
            const float az = std::atan2(dir.x, dir.z);
            const float sx = az * 160.0f, sy = std::asin(math::Clamp(y, -1.0f, 1.0f)) * 160.0f;
            const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            const float h = Hash(ix, iy, 99);
            // With stars = 1 about 1.2% of the cells pass.
            if (h > 1.0f - 0.012f * stars) {
                const float fx = sx - ix - 0.5f, fy = sy - iy - 0.5f;
                const float s = std::exp(-(fx * fx + fy * fy) * 10.0f) * Smooth(0.05f, 0.3f, y);
                c = c + Color(s, s, s * 0.95f, 0.0f);
            }
        }
    } else {
        // Below the horizon: a short blend into the ground colour.
        c = math::Lerp(horizon, ground, Smooth(0.0f, 0.25f, -y));
    }
    c.a = 1.0f;
    return c;
}

// Both directions must have unit length, because their dot product is used as the cosine of the
// angle between them.
Color Skybox::AddSun(const Color& base, const Vec3& dir, const Vec3& sunDir) const {
    const float cosAngle = glm::dot(dir, sunDir);
    const float radius = std::cos(sunSize * math::kDeg2Rad);
    const float disc = Smooth(radius - 0.00008f, radius + 0.00008f, cosAngle);
    // The clamp to 0 matters: even powers of a negative cosine would add a second glow opposite
    // the sun.
    const float glow = std::pow(std::max(cosAngle, 0.0f), 64.0f) * 0.45f +
                       std::pow(std::max(cosAngle, 0.0f), 8.0f) * 0.12f;
    Color c = base + sunColor * glow;
    c = math::Lerp(c, sunColor, disc);
    c.a = 1.0f;
    return c;
}

// Maps s and t to -1..1 on the plane of the face, then normalizes. The signs follow GL's cube map
// layout, and values other than 0 to 4 give the -Z face.
Vec3 Skybox::FaceDirection(int face, float s, float t) {
    const float sc = 2.0f * s - 1.0f, tc = 2.0f * t - 1.0f;
    switch (face) {
        case 0:
            return glm::normalize(Vec3{1, -tc, -sc});
        case 1:
            return glm::normalize(Vec3{-1, -tc, sc});
        case 2:
            return glm::normalize(Vec3{sc, 1, tc});
        case 3:
            return glm::normalize(Vec3{sc, -1, -tc});
        case 4:
            return glm::normalize(Vec3{sc, -tc, 1});
        default:
            return glm::normalize(Vec3{-sc, -tc, -1});
    }
}

BitmapPtr Skybox::BakeFace(int face, int size) const {
    auto bitmap = std::make_shared<Bitmap>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Half a texel is added to sample at centres: a size of 2 uses 0.25 and 0.75.
            const Vec3 dir = FaceDirection(face, (x + 0.5f) / size, (y + 0.5f) / size);
            const Color c = Sample(dir);
            std::uint8_t* px = bitmap->Pixel(x, y);
            for (int i = 0; i < 3; ++i) {
                // Stars can push a channel above 1, so it is clamped before the cast to a byte.
                px[i] = static_cast<std::uint8_t>(std::lround(math::Clamp01(c[i]) * 255.0f));
            }
            px[3] = 255;
        }
    }
    return bitmap;
}

}  // namespace zelvo::engine
