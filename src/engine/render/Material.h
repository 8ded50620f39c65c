#pragma once
// How a surface looks: colour, a texture with the "_MainTex" offset and scale (texture
// scrollers change them every frame), emission and blending. Renderers share a material
// until one asks for its own instance (MeshRenderer::material()).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Bitmap.h"
#include "engine/math/Math.h"

namespace zelvo::engine {

enum class BlendMode { Opaque, Transparent, Additive };

class Material {
public:
    std::string name;
    Color color{1.0f};
    BitmapPtr mainTexture;  // null: plain colour
    Vec2 mainTextureScale{1.0f};
    Vec2 mainTextureOffset{0.0f};
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};  // rgb added after lighting
    BlendMode blend = BlendMode::Opaque;
    bool unlit = false;
    bool doubleSided = false;

    // Property access by shader name, as scripts write it. Known names: "_MainTex" for
    // textures, "_Color" and "_EmissionColor" for colours. An unknown name is logged once
    // per material and name, and reads as zero.
    void SetTextureOffset(std::string_view property, const Vec2& offset);
    Vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, const Vec2& scale);
    Vec2 GetTextureScale(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;

private:
    bool IsMainTex(std::string_view property) const;
    void ReportUnknown(std::string_view property) const;
    mutable std::string reported_;  // unknown names already logged, '\n' separated
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace zelvo::engine
