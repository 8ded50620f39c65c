/*
 * Maps shader-style property names onto the material's plain fields. The texture calls go through
 * IsMainTex and the colour calls compare names themselves, but both end in ReportUnknown when
 * nothing matches. A setter given an unknown name changes no field.
 */
#include "engine/render/Material.h"

#include <spdlog/spdlog.h>

#include "engine/core/Reflection.h"

namespace zelvo::engine {

// Also does the reporting, so callers only need to pick their fallback when it returns false.
bool Material::IsMainTex(std::string_view property) const {
    if (property == "_MainTex") return true;
    ReportUnknown(property);
    return false;
}

void Material::ReportUnknown(std::string_view property) const {
    const std::string key = std::string(property) + "\n";
    // reported_ is mutable so that the const getters can record a name here too.
    if (reported_.find(key) != std::string::npos) return;
    reported_ += key;
    spdlog::error("Material \"{}\" has no property \"{}\"", name, property);
}

void Material::SetTextureOffset(std::string_view property, const Vec2& offset) {
    if (IsMainTex(property)) mainTextureOffset = offset;
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
    return IsMainTex(property) ? mainTextureOffset : Vec2(0.0f);
}

void Material::SetTextureScale(std::string_view property, const Vec2& scale) {
    if (IsMainTex(property)) mainTextureScale = scale;
}

Vec2 Material::GetTextureScale(std::string_view property) const {
    return IsMainTex(property) ? mainTextureScale : Vec2(0.0f);
}

void Material::SetColor(std::string_view property, const Color& value) {
    if (property == "_Color") {
        color = value;
    } else if (property == "_EmissionColor") {
        emission = value;
    } else {
        ReportUnknown(property);
    }
}

Color Material::GetColor(std::string_view property) const {
    if (property == "_Color") return color;
    if (property == "_EmissionColor") return emission;
    ReportUnknown(property);
    return Color(0.0f);
}

}  // namespace zelvo::engine

namespace zelvo::engine {
namespace {
// Runs during static initialisation, and nothing needs to read the constant. The numbers must
// follow the order of BlendMode: Opaque 0, Transparent 1, Additive 2.
[[maybe_unused]] const bool kBlendNamesRegistered = [] {
    EnumNames::Register(typeid(BlendMode), {{"Opaque", 0}, {"Transparent", 1}, {"Additive", 2}});
    return true;
}();
}  // namespace
}  // namespace zelvo::engine
