#pragma once
// The render module (order 600): opens the window and GL ES context unless the engine is
// headless, keeps the enabled cameras, lights, renderers, particle systems, lines and
// shadow projectors, advances the particles, and each frame draws every camera's view
// (sky, opaque meshes, blob shadows, transparent meshes, particles, lines), then the UI
// draw list and the frame-rate overlay, takes the requested screenshot and presents.
// Headless, all components keep their state and the particles still run; nothing draws.
//
// Options read from EngineConfig::options: "window" (WxH, default 540x960), "vsync"
// ("0" turns it off), "msaa" (samples a pixel for anti-aliased 3D edges, default 4, where the
// context offers them, and none on a software renderer unless a screenshot is asked for;
// "0" or "1" turns it off), "mesh_lod" ("0": round meshes keep all their facets however small on
// screen, see MeshLod), "vertex_lit_far" ("0": every lit mesh lit per pixel, see FrameRenderer),
// "fps" ("1" shows the overlay), "screenshot" (PNG path) and
// "screenshot_at" (seconds of unscaled game time, default 0).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bitmap.h"
#include "engine/core/EngineModule.h"
#include "engine/math/Math.h"
#include "engine/render/FpsOverlay.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSettingsData.h"

namespace zelvo::engine {

class Camera;
class Engine;
class FrameRenderer;
class GameObject;
class Light;
class LineRenderer;
class MeshRenderer;
class MultisampleTarget;
class ParticleSystem;
class Scene;
class PoseInterpolation;
class ShadowProjector;
class Transform;
class Window;

class Renderer : public EngineModule {
public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;

    // The current engine's render module, or null.
    static Renderer* Current();

    Engine& engine() const { return engine_; }
    bool headless() const { return window_ == nullptr; }
    Window* window() const { return window_.get(); }
    int screenWidth() const;
    int screenHeight() const;

    // Live lighting (skybox, fog, ambient, lightmaps).
    RenderSettingsData& settings() { return settings_; }
    // Makes `data` the live settings, owned by `scene` (reset when that scene unloads).
    void ApplySettings(const RenderSettingsData& data, Scene* scene);

    // Paints the textures and uploads the textures and meshes that the mesh renderers under
    // `root` (inactive ones too) will draw, so the frame that first shows them does not do
    // it. For a part of the scene about to appear, called while a loading screen is up.
    // Headless only their meshes are found (built on first use), which their Awake does.
    void Prepare(GameObject* root);

    // Registries, filled by the components' OnEnable / OnDisable.
    RenderList<Camera>& cameras() { return cameras_; }
    RenderList<Light>& lights() { return lights_; }
    RenderList<MeshRenderer>& meshRenderers() { return meshRenderers_; }
    RenderList<ParticleSystem>& particleSystems() { return particleSystems_; }
    RenderList<LineRenderer>& lineRenderers() { return lineRenderers_; }
    RenderList<ShadowProjector>& shadowProjectors() { return shadowProjectors_; }

    // One mesh that passed a camera's culling.
    struct VisibleMesh {
        MeshRenderer* renderer;
        const Mesh* mesh;
        Material* material;
        glm::mat4 model;
        Vec3 boundsMin, boundsMax;  // world space
        float distance;             // from the camera to the bounds centre
    };
    // The enabled renderers `camera` draws: in its culling mask, inside its view, nearer
    // than the far plane and than their layer's culling distance. Models and the view are
    // the drawn (interpolated) poses.
    std::vector<VisibleMesh> CollectVisible(const Camera& camera, float aspect);

    // A camera as drawn this frame: its pose between the last two physics steps.
    struct DrawnView {
        glm::mat4 viewProj;
        Vec3 position;
        Quat rotation;
    };
    DrawnView ViewOf(const Camera& camera, float aspect) const;
    // Where `t` is drawn this frame (see PoseInterpolation).
    glm::mat4 DrawnMatrix(const Transform* t) const;
    Vec3 DrawnPosition(const Transform* t) const;

    // Named shared materials of this engine (MeshRenderer::materialName).
    MaterialPtr FindMaterial(const std::string& name) const;
    MaterialPtr GetOrCreateMaterial(const std::string& name, bool& created);

    // Seeds for particle systems that do not set one: a fixed sequence per engine.
    std::uint32_t NextParticleSeed() { return 0x9e3779b9u * ++particleSeeds_; }

    struct FrameStats {
        double sceneMs = 0;  // 3D passes (with profiling: including GPU work)
        double uiMs = 0;     // UI draw list and overlay
        double totalMs = 0;  // the whole OnRender, present included
        int drawCalls = 0;
        int meshesDrawn = 0;
        int trianglesDrawn = 0;  // meshes only, first pass
        int vertexLitDraws = 0;  // meshes lit per vertex (far or small, see FrameRenderer)
        int particlesDrawn = 0;
        int uploads = 0;  // meshes, textures and skies this frame had to upload first
    };
    const FrameStats& stats() const { return stats_; }
    // Coarser round meshes for objects small on screen (the "mesh_lod" option; benchmarks).
    void SetMeshLod(bool on);
    // Plain opaque meshes far or small lit per vertex (the "vertex_lit_far" option; benchmarks).
    void SetVertexLitFar(bool on);
    // Waits for the GPU after each pass so the shares measure real work (benchmarks).
    void SetProfiling(bool on) { profiling_ = on; }
    bool screenshotTaken() const { return screenshotTaken_; }
    // Keeps a copy of the next drawn frame (tests look at its pixels).
    void RequestCapture() { captureRequested_ = true; }
    const Bitmap& lastCapture() const { return lastCapture_; }
    const FpsOverlay& fpsOverlay() const { return fps_; }

    void OnRender() override;
    void OnSceneUnloading(Scene& scene) override;

private:
    void SimulateParticles(float dt);
    void MaybeScreenshot();

    Engine& engine_;
    PoseInterpolation* interpolation_ = nullptr;  // found at the first frame
    int configWidth_ = 540;
    int configHeight_ = 960;
    std::unique_ptr<Window> window_;
    std::unique_ptr<FrameRenderer> frame_;
    std::unique_ptr<MultisampleTarget> msaa_;
    RenderSettingsData settings_;
    Scene* settingsScene_ = nullptr;
    RenderList<Camera> cameras_;
    RenderList<Light> lights_;
    RenderList<MeshRenderer> meshRenderers_;
    RenderList<ParticleSystem> particleSystems_;
    std::vector<ParticleSystem*> simulated_;  // kept storage of SimulateParticles
    RenderList<LineRenderer> lineRenderers_;
    RenderList<ShadowProjector> shadowProjectors_;
    std::map<std::string, MaterialPtr> materials_;
    std::uint32_t particleSeeds_ = 0;
    FrameStats stats_;
    bool profiling_ = false;
    bool showFps_ = false;
    FpsOverlay fps_;
    std::string screenshotPath_;
    double screenshotAt_ = 0.0;
    bool screenshotTaken_ = false;
    bool captureRequested_ = false;
    Bitmap lastCapture_;
};

}  // namespace zelvo::engine
