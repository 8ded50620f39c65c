/*
 * Registers an enabled line with the current Renderer and supplies the points to draw. OnEnable
 * and OnDisable add the component to the renderer's list and take it off again; point edits change
 * positions directly, and WorldPositions converts them when asked.
 */
#include "engine/render/LineRenderer.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureLibrary.h"

namespace zelvo::engine {

ZELVO_COMPONENT(LineRenderer, Component) {
    ZELVO_FIELDS(positions, startWidth, endWidth, widthMultiplier, startColor, endColor,
                 useWorldSpace, loop, texture, blend, depthOffset);
}

void LineRenderer::OnEnable() {
    if (Renderer* r = Renderer::Current()) r->lineRenderers().Add(this);
    std::string error;
    // The texture itself is not kept: the lookup is made here so that a bad description is logged
    // on enabling.
    if (!texture.empty() && !TextureLibrary::Get(texture, &error))
        spdlog::error("LineRenderer on {}: {}; drawn in plain colour", gameObject()->Path(), error);
}

void LineRenderer::OnDisable() {
    if (Renderer* r = Renderer::Current()) r->lineRenderers().Remove(this);
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count becomes 0; shrinking drops points from the end and keeps the rest.
    positions.resize(static_cast<std::size_t>(std::max(0, count)), Vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index < 0 || index >= positionCount()) {
        spdlog::error("LineRenderer on {}: SetPosition index {} is outside 0..{}",
                      gameObject()->Path(), index, positionCount() - 1);
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    // Unlike in SetPosition, a bad index is not logged and reads as the origin.
    if (index < 0 || index >= positionCount()) return Vec3(0.0f);
    return positions[static_cast<std::size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (const Vec3& p : positions) out.push_back(transform()->TransformPoint(p));
    return out;
}

}  // namespace zelvo::engine
