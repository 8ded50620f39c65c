#pragma once
// The GL drawing of one frame: every camera's 3D view (sky, opaque meshes, blob shadows,
// transparent meshes, particles, lines), then the UI draw lists on top. Created by the
// Renderer once the window's context exists.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GpuCache.h"
#include "engine/render/MeshLod.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Skybox.h"
#include "engine/ui/UiDrawList.h"

namespace zelvo::engine {

class FrameRenderer {
public:
    // Null with `error` set when a shader does not build.
    static std::unique_ptr<FrameRenderer> Create(std::string& error);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // The 3D views of every enabled camera into the current framebuffer.
    void RenderScene(Renderer& renderer, int width, int height, Renderer::FrameStats& stats);
    // UI quads over the 3D view.
    void RenderUi(const UiDrawList& list, int width, int height, Renderer::FrameStats& stats);
    // Called once a frame: frees textures of bitmaps that are gone.
    void EndFrame();
    // Uploads `texture` and `mesh` for drawing (see Renderer::Prepare); either may be null.
    void Prepare(const BitmapPtr& texture, const Mesh* mesh);
    // Bakes and uploads sky preset `index` (see Renderer::Prepare).
    void PrepareSky(int index) { SkyCube(index); }
    // Meshes, bitmaps and skies uploaded so far.
    std::uint64_t uploads() const { return cache_->uploads() + skyUploads_; }
    // Coarser round meshes for objects small on screen (MeshLod): on (the default) or off.
    void SetMeshLod(bool on);
    // Plain opaque meshes farther than kVertexLitDistance or smaller than kVertexLitPixels
    // (bounds' radius on screen) lit per vertex: on (the default) or off.
    void SetVertexLitFar(bool on);
    static constexpr float kVertexLitDistance = 60.0f;
    static constexpr float kVertexLitPixels = 12.0f;

private:
    struct Lighting {
        Vec3 toLight;
        Vec3 lightColor;
        Vec3 ambientSky, ambientGround;
        Vec3 fogColor;
        float fogDensity;
        const Skybox* sky;
    };
    struct View {
        glm::mat4 viewProj;
        Vec3 position, right, up, forward;
        float pixelsPerUnit;  // pixels a unit spans across the screen at distance 1
        float nearClip;
    };

    FrameRenderer() = default;
    Lighting ComputeLighting(Renderer& renderer);
    void DrawCamera(Renderer& renderer, Camera& camera, int width, int height,
                    const Lighting& light, Renderer::FrameStats& stats);
    void DrawSky(const View& view, const Lighting& light, const glm::mat4& invViewProj,
                 int skyIndex);
    unsigned SkyCube(int skyIndex);
    void DrawMeshes(const std::vector<const Renderer::VisibleMesh*>& items, const View& view,
                    const Lighting& light, bool transparent, Renderer::FrameStats& stats);
    void DrawShadows(Renderer& renderer, const std::vector<const Renderer::VisibleMesh*>& opaque,
                     const View& view, const Lighting& light, Renderer::FrameStats& stats);
    // Particles and lines go into one vertex stream (position 3, uv 2, colour 4), uploaded
    // once per camera and drawn in batches.
    struct SpriteBatch {
        std::size_t first, count;  // vertices
        BlendMode blend;
        unsigned texture;
    };
    void CollectParticles(Renderer& renderer, const Camera& camera, const View& view,
                          Renderer::FrameStats& stats);
    void CollectLines(Renderer& renderer, const Camera& camera, const View& view);
    void EndSpriteBatch(BlendMode blend, unsigned texture);
    void DrawSprites(const View& view, const Lighting& light, Renderer::FrameStats& stats);
    void SetBlend(BlendMode mode);

    // A blob shadow's decal: its vertices in decalVertices_ and the projector's blob.
    struct Decal {
        std::size_t first, count;  // vertices
        Vec3 centre;
        float radius, far, opacity;
    };

    std::unique_ptr<ShaderProgram> mesh_, meshVertexLit_, shadow_, sky_, sprite_, ui_;
    std::unique_ptr<GpuCache> cache_;
    std::uint64_t skyUploads_ = 0;
    MeshLod lod_;
    bool meshLod_ = true;
    bool vertexLitFar_ = true;
    unsigned emptyVao_ = 0;
    unsigned spriteVao_ = 0, spriteVbo_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0;
    unsigned shadowVao_ = 0, shadowVbo_ = 0;
    std::vector<float> decalVertices_;  // world position 3, normal 3
    std::vector<Decal> decals_;
    std::vector<unsigned> skyCubes_;  // per preset, baked on first use
    std::vector<float> scratch_;
    std::size_t batchStart_ = 0;  // first vertex of the batch being collected
    std::vector<SpriteBatch> spriteBatches_;
    int frames_ = 0;
};

}  // namespace zelvo::engine
