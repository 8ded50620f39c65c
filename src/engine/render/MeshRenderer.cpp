/*
 * Turns a renderer's text fields into a mesh and a material, on demand and cached, and enters the
 * component in the current Renderer's list while it is enabled. ResolvedMesh follows later changes
 * of `mesh`. The material fields are read only when BuildSharedMaterial fills a material, so later
 * edits to them do not reach a material that is already built. A private instance, once made, is
 * drawn in place of the shared material.
 */
#include "engine/render/MeshRenderer.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureLibrary.h"

namespace zelvo::engine {

ZELVO_COMPONENT(MeshRenderer, Component) {
    ZELVO_FIELDS(mesh, color, texture, textureScale, textureOffset, emission, blend, unlit,
                 doubleSided, receiveShadows, materialName);
}

void MeshRenderer::Awake() {
    // Report a bad mesh description as soon as the object comes alive, not at the first draw.
    ResolvedMesh();
}

void MeshRenderer::OnEnable() {
    if (Renderer* r = Renderer::Current()) r->meshRenderers().Add(this);
}

void MeshRenderer::OnDisable() {
    if (Renderer* r = Renderer::Current()) r->meshRenderers().Remove(this);
}

const Mesh* MeshRenderer::ResolvedMesh() {
    if (mesh_ && meshDescription_ == mesh) return mesh_.get();
    if (mesh == badDescription_) return nullptr;
    std::string error;
    MeshPtr found = MeshLibrary::Get(mesh, &error);
    if (!found) {
        badDescription_ = mesh;
        // Drops the previous mesh, so a renderer given a bad description shows nothing instead of
        // its old shape.
        mesh_.reset();
        spdlog::error("MeshRenderer on {}: {}", gameObject()->Path(), error);
        return nullptr;
    }
    mesh_ = std::move(found);
    meshDescription_ = mesh;
    return mesh_.get();
}

bool MeshRenderer::WorldBounds(Vec3& min, Vec3& max) {
    const Mesh* m = ResolvedMesh();
    if (!m) return false;
    TransformBounds(*m, transform()->localToWorldMatrix(), min, max);
    return true;
}

void MeshRenderer::TransformBounds(const Mesh& mesh, const glm::mat4& model, Vec3& min, Vec3& max) {
    // Transform the box centre and fold the absolute matrix over the extents.
    const Vec3 c = Vec3(model * glm::vec4(mesh.boundsCenter(), 1.0f));
    // Taking absolute values keeps the extents positive and the box enclosing under any rotation.
    // Extents (1, 2, 3) turned 90 degrees about Y become (3, 2, 1).
    const glm::mat3 abs(glm::abs(Vec3(model[0])), glm::abs(Vec3(model[1])),
                        glm::abs(Vec3(model[2])));
    const Vec3 e = abs * mesh.boundsExtents();
    min = c - e;
    max = c + e;
}

void MeshRenderer::BuildSharedMaterial() {
    auto describe = [this](Material& m) {
        m.name = materialName.empty() ? gameObject()->name : materialName;
        m.color = color;
        m.mainTextureScale = textureScale;
        m.mainTextureOffset = textureOffset;
        m.emission = emission;
        m.blend = blend;
        m.unlit = unlit;
        m.doubleSided = doubleSided;
        if (!texture.empty()) {
            std::string error;
            m.mainTexture = TextureLibrary::Get(texture, &error);
            if (!m.mainTexture)
                spdlog::error("MeshRenderer on {}: {}", gameObject()->Path(), error);
        }
    };
    Renderer* r = Renderer::Current();
    if (!materialName.empty() && r) {
        bool created = false;
        shared_ = r->GetOrCreateMaterial(materialName, created);
        // Only the renderer that created the named material fills it in; the others leave its
        // values as they are.
        if (created) describe(*shared_);
        return;
    }
    // Also reached by a named material when there is no current Renderer to share it through.
    shared_ = std::make_shared<Material>();
    describe(*shared_);
}

MaterialPtr MeshRenderer::sharedMaterial() {
    if (!shared_) BuildSharedMaterial();
    return shared_;
}

MaterialPtr MeshRenderer::material() {
    if (!instance_) {
        // A copy of the shared material as it is now; later changes to that one do not reach the
        // instance.
        instance_ = std::make_shared<Material>(*sharedMaterial());
        instance_->name += " (Instance)";
    }
    return instance_;
}

void MeshRenderer::SetSharedMaterial(MaterialPtr value) {
    // After a null value, the next sharedMaterial() call builds a material from the fields again.
    shared_ = std::move(value);
    instance_.reset();
}

Material* MeshRenderer::drawnMaterial() {
    if (instance_) return instance_.get();
    return sharedMaterial().get();
}

}  // namespace zelvo::engine
