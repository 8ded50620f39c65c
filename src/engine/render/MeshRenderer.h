#pragma once
// Draws a procedural mesh (MeshLibrary description in `mesh`) with a material. The other fields
// describe the renderer's shared material: renderers naming the same `materialName` use
// one Material (the first one built defines it); without a name each renderer has its own.
// material() gives the renderer a private copy on first use (what texture scrollers and
// colour flashes change); sharedMaterial() is the shared one.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace zelvo::engine {

class MeshRenderer : public Component {
public:
    std::string mesh = "box";
    Color color{1.0f};
    std::string texture;  // TextureLibrary description; "" plain colour
    Vec2 textureScale{1.0f};
    Vec2 textureOffset{0.0f};
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
    BlendMode blend = BlendMode::Opaque;
    bool unlit = false;
    bool doubleSided = false;
    bool receiveShadows = true;
    std::string materialName;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The renderer's own material instance (made from the shared one on first use).
    // Shared pointers, so a script may keep the material it was given.
    MaterialPtr material();
    // Unity's form: the renderer's materials (instances), here always one.
    std::vector<MaterialPtr> materials() { return {material()}; }
    MaterialPtr sharedMaterial();
    // Replaces the shared material and drops the instance.
    void SetSharedMaterial(MaterialPtr material);
    // The material drawn: the instance if there is one, else the shared material.
    Material* drawnMaterial();

    // The mesh of `mesh`; null (and logged once) when the description is bad.
    const Mesh* ResolvedMesh();
    // World-space bounds of the mesh under the object's transform; false without a mesh.
    bool WorldBounds(Vec3& min, Vec3& max);
    // The axis-aligned box around `mesh`'s bounds under `model`.
    static void TransformBounds(const Mesh& mesh, const glm::mat4& model, Vec3& min, Vec3& max);

private:
    void BuildSharedMaterial();
    MeshPtr mesh_;
    std::string meshDescription_;  // description mesh_ was resolved from
    std::string badDescription_;   // last description that failed, so it is logged once
    MaterialPtr shared_;
    MaterialPtr instance_;
};

}  // namespace zelvo::engine
