/*
 * Turns start-up options into a window, a frame renderer and a multisample target, then drives one
 * drawn frame per OnRender call. The constructor exits the process on a bad option; headless it
 * returns before it creates a window, and the null window_ and frame_ are what later methods test
 * to skip GL work. OnRender advances particles first, draws the scene and UI into the multisample
 * target, resolves it, reads back captures and only then swaps. CollectVisible and ViewOf share
 * the interpolated poses, so culling matches what is drawn. Lighting settings live here with the
 * scene that owns them and fall back to defaults when it unloads.
 */
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <spdlog/spdlog.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/OptionKeys.h"
#include "engine/core/PoseInterpolation.h"
#include "engine/core/Transform.h"
#include "engine/display/Screen.h"
#include "engine/display/Window.h"
#include "engine/display/WindowEvents.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MultisampleTarget.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Skybox.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/UiDrawList.h"

namespace zelvo::engine {
namespace {

// The constant exists for its initialiser, which hands the registry a factory while statics are
// initialised; the Renderer itself is built only when that factory is called with an engine.
[[maybe_unused]] const bool kRegistered =
    ModuleRegistry::Register(600, "render", [](Engine& engine) -> std::unique_ptr<EngineModule> {
        return std::make_unique<Renderer>(engine);
    });

// Mesh colliders name the same procedural meshes the renderers draw.
[[maybe_unused]] const bool kMeshProviderInstalled = [] {
    MeshCollider::SetMeshProvider(&MeshLibrary::Triangles);
    return true;
}();

// A start-up failure the player must see: one line, exit code 2 (as for bad arguments).
[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "zelvo-ball: %s\n", message.c_str());
    std::exit(2);
}

// A rasteriser on the CPU (Mesa's llvmpipe/softpipe, SwiftShader) tests, blends and resolves
// every sample itself: four samples double a game frame there, past the 60 Hz budget, while
// a phone's tiled GPU does them on chip.
bool SoftwareRenderer(const char* name) {
    // glGetString may return null; that counts as a hardware renderer, so the anti-aliasing
    // default stays at 4 samples.
    if (!name) return false;
    const std::string_view n(name);
    for (const std::string_view cpu :
         {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (n.find(cpu) != std::string_view::npos) return true;
    return false;
}

// Splits at the first 'x' and requires each number to fill its side completely: "540x960" gives
// 540 and 960, while "540x" fails on the empty second half and "540x960x2" fails because the
// second parse stops before the end. Both sizes must be 1 to 16384. w and h may already be
// overwritten when it returns false, so use them only on true.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const char* b = text.data();
    const auto r1 = std::from_chars(b, b + x, w);
    const auto r2 = std::from_chars(b + x + 1, b + text.size(), h);
    return r1.ec == std::errc() && r1.ptr == b + x && r2.ec == std::errc() &&
           r2.ptr == b + text.size() && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

// Frustum planes (normal xyz, distance w; inside where dot >= 0) of a view-projection.
void FrustumPlanes(const glm::mat4& m, glm::vec4 planes[6]) {
    // glm stores columns, so after the transpose t[i] is row i of the matrix. A point is inside
    // the left clip plane when x >= -w, that is when (row 3 + row 0) dotted with it is >= 0; the
    // other five follow the same way. The planes are not normalised, so only the sign of the
    // result means anything, not its size as a distance.
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
}

// Conservative test: if even the corner furthest along a plane's normal is behind it, the whole
// box is. With plane (1,0,0,5) and a box from x = -8 to -6, the corner gives -6 + 5 = -1, so it is
// outside. A box near a frustum corner can pass all six planes without being visible, which costs
// a draw but loses nothing.
bool BoxOutside(const glm::vec4 planes[6], const Vec3& lo, const Vec3& hi) {
    for (int i = 0; i < 6; ++i) {
        const glm::vec4& p = planes[i];
        // The box corner furthest along the plane normal.
        const Vec3 v{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
        if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0) return true;
    }
    return false;
}

using Clock = std::chrono::steady_clock;
double MsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {
    const EngineConfig& config = engine.config();
    const std::string size = config.Option(option::kWindow, "540x960");
    if (!ParseSize(size, configWidth_, configHeight_)) {
        Fail("--window: expected WxH such as 540x960, got \"" + size + "\"");
    }
    // Set before the headless return, so code that lays itself out by the screen size gets one
    // without a window too.
    Screen::SetSize(configWidth_, configHeight_);
    showFps_ = config.Option(option::kFps) == "1";
    screenshotPath_ = config.Option(option::kScreenshot);
    const std::string at = config.Option(option::kScreenshotAt, "0");
    char* end = nullptr;
    screenshotAt_ = std::strtod(at.c_str(), &end);
    // The empty text needs its own test because strtod leaves end at the terminator, just as for a
    // fully read number. Trailing text is refused: "1.5s" stops at the 's'.
    if (at.empty() || *end != '\0' || screenshotAt_ < 0.0) {
        Fail("--at: expected a time in seconds, got \"" + at + "\"");
    }
    if (config.headless) {
        if (!screenshotPath_.empty())
            spdlog::warn("--screenshot {}: headless runs draw nothing, so no screenshot is taken",
                         screenshotPath_);
        return;
    }
    std::string error;
    window_ = Window::Open(Window::title(), configWidth_, configHeight_,
                           config.Option(option::kVsync, "1") != "0", error);
    if (!window_) Fail(error);
    if (auto* events = engine.GetModule<WindowEvents>()) events->Attach(window_.get());
    frame_ = FrameRenderer::Create(error);
    if (!frame_) Fail(error);
    frame_->SetMeshLod(config.Option(option::kMeshLod, "1") != "0");
    frame_->SetVertexLitFar(config.Option(option::kVertexLit, "1") != "0");
    // GL strings need a current context, so this has to stay after the window is opened.
    const char* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Unasked, a software renderer plays without anti-aliasing (see SoftwareRenderer); a run
    // that takes a screenshot keeps it, since a still picture's frame time does not matter.
    const bool cpuDefault = SoftwareRenderer(rendererName) && screenshotPath_.empty();
    const std::string samples = config.Option(option::kMsaa, cpuDefault ? "0" : "4");
    int wanted = 0;
    if (std::from_chars(samples.data(), samples.data() + samples.size(), wanted).ec !=
            std::errc() ||
        wanted < 0 || wanted > 64) {
        Fail("msaa: expected a sample count from 0 to 64, got \"" + samples + "\"");
    }
    msaa_ = std::make_unique<MultisampleTarget>(wanted);
    const bool defaulted = config.Option(option::kMsaa).empty();
    spdlog::info("window {}x{}, {} ({}), {}x multisampling{}", window_->width(), window_->height(),
                 reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                 rendererName ? rendererName : "?", msaa_->samples(),
                 defaulted && cpuDefault
                     ? " (software renderer: no anti-aliasing unless --msaa asks for it)"
                     : "");
}

Renderer::~Renderer() {
    // GL objects go before the context that holds them.
    msaa_.reset();
    frame_.reset();
    // Detached before window_ is reset, so the events module is not left with a pointer to a
    // destroyed window.
    if (auto* events = engine_.GetModule<WindowEvents>()) events->Attach(nullptr);
    window_.reset();
}

Renderer* Renderer::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetModule<Renderer>() : nullptr;
}

void Renderer::SetMeshLod(bool on) {
    if (frame_) frame_->SetMeshLod(on);
}

void Renderer::SetVertexLitFar(bool on) {
    if (frame_) frame_->SetVertexLitFar(on);
}

int Renderer::screenWidth() const { return window_ ? window_->width() : configWidth_; }
int Renderer::screenHeight() const { return window_ ? window_->height() : configHeight_; }

void Renderer::ApplySettings(const RenderSettingsData& data, Scene* scene) {
    settings_ = data;
    settingsScene_ = scene;
}

// Only the owning scene resets the lighting. If another scene has applied its settings since,
// unloading the earlier one leaves them in place.
void Renderer::OnSceneUnloading(Scene& scene) {
    if (&scene == settingsScene_) {
        settings_ = RenderSettingsData{};
        settingsScene_ = nullptr;
    }
}

MaterialPtr Renderer::FindMaterial(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

MaterialPtr Renderer::GetOrCreateMaterial(const std::string& name, bool& created) {
    // operator[] inserts a null entry for a new name, and the reference lets the new material be
    // stored without a second lookup. The created flag tells the caller whether it got a fresh
    // default material or one that is already shared under this name.
    MaterialPtr& slot = materials_[name];
    created = !slot;
    if (!slot) slot = std::make_shared<Material>();
    return slot;
}

// Until the first OnRender looks up the interpolation module, or when there is none, the
// transform's own pose is used.
glm::mat4 Renderer::DrawnMatrix(const Transform* t) const {
    return interpolation_ ? interpolation_->DrawnMatrix(t) : t->localToWorldMatrix();
}

Vec3 Renderer::DrawnPosition(const Transform* t) const {
    return interpolation_ ? interpolation_->DrawnPosition(t) : t->position();
}

Renderer::DrawnView Renderer::ViewOf(const Camera& camera, float aspect) const {
    const Transform* t = camera.transform();
    DrawnView v;
    v.position = interpolation_ ? interpolation_->DrawnPosition(t) : t->position();
    v.rotation = interpolation_ ? interpolation_->DrawnRotation(t) : t->rotation();
    // Built from position and rotation alone, so a scale on the camera's transform or its parents
    // does not distort the view.
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), v.position) * glm::mat4_cast(v.rotation);
    v.viewProj = camera.projectionMatrix(aspect) * glm::inverse(world);
    return v;
}

std::vector<Renderer::VisibleMesh> Renderer::CollectVisible(const Camera& camera, float aspect) {
    const DrawnView view = ViewOf(camera, aspect);
    glm::vec4 planes[6];
    FrustumPlanes(view.viewProj, planes);
    const Vec3 eye = view.position;
    std::vector<VisibleMesh> out;
    for (MeshRenderer* mr : meshRenderers_.Live()) {
        if (!mr->isActiveAndEnabled()) continue;
        const int layer = mr->gameObject()->layer;
        if (!camera.cullingMask.Contains(layer)) continue;
        const Mesh* mesh = mr->ResolvedMesh();
        if (!mesh) continue;
        // The material stays null until the mesh has passed the culling tests, so drawnMaterial is
        // not asked for meshes that are skipped.
        VisibleMesh v{mr, mesh, nullptr, DrawnMatrix(mr->transform()), {}, {}, 0.0f};
        MeshRenderer::TransformBounds(*mesh, v.model, v.boundsMin, v.boundsMax);
        v.distance = glm::length((v.boundsMin + v.boundsMax) * 0.5f - eye);
        // Per-layer distances cut at the object's centre; the far plane is the frustum's.
        const float layerDistance =
            layer >= 0 && layer < static_cast<int>(camera.layerCullDistances.size())
                ? camera.layerCullDistances[static_cast<std::size_t>(layer)]
                : 0.0f;
        // Zero means no limit for the layer, as does a layer beyond the end of the list. With a
        // limit of 40, a mesh whose bounds centre is 50 away is dropped even if its near side is
        // within 40.
        if (layerDistance > 0.0f && v.distance > layerDistance) continue;
        if (BoxOutside(planes, v.boundsMin, v.boundsMax)) continue;
        v.material = mr->drawnMaterial();
        out.push_back(v);
    }
    return out;
}

void Renderer::Prepare(GameObject* root) {
    if (!root) return;
    const bool upload = window_ && frame_;
    for (MeshRenderer* mr : root->GetComponentsInChildren<MeshRenderer>(true)) {
        // Headless too, the mesh is found (built on its first use), as its Awake would.
        const Mesh* mesh = mr->ResolvedMesh();
        if (!upload) continue;
        // The material itself is left to the first draw: game code may still change the
        // renderer's fields before then. The texture it will name is painted (once, shared by
        // name) and uploaded; a bad name is reported when the material is built.
        BitmapPtr texture;
        if (!mr->texture.empty()) {
            std::string error;
            // The error text is dropped here.
            texture = TextureLibrary::Get(mr->texture, &error);
        }
        frame_->Prepare(texture, mesh);
    }
    if (!upload) return;
    // A course's own lighting names its sky: baked now rather than when it first shows.
    for (RenderSettings* rs : root->GetComponentsInChildren<RenderSettings>(true)) {
        const int index = Skybox::FindIndex(rs->skybox);
        if (index >= 0) frame_->PrepareSky(index);
    }
}

void Renderer::SimulateParticles(float dt) {
    // Headless runs too, every frame: the list's storage is kept (a nested call starts empty).
    std::vector<ParticleSystem*> live = std::move(simulated_);
    particleSystems_.Live(live);
    for (ParticleSystem* ps : live) {
        // Tested at each system's turn rather than when the list is made, so one that an earlier
        // Simulate disabled is skipped.
        if (ps->isActiveAndEnabled()) ps->Simulate(dt);
    }
    simulated_ = std::move(live);
}

void Renderer::OnRender() {
    const auto start = Clock::now();
    if (!interpolation_) interpolation_ = engine_.GetModule<PoseInterpolation>();
    const TimeState& time = engine_.time();
    SimulateParticles(time.deltaTime);
    // Unscaled time, so slow motion or a pause does not alter the displayed frame rate.
    fps_.Tick(time.unscaledDeltaTime);
    if (!window_) return;

    FrameStats stats;
    const std::uint64_t uploadsBefore = frame_->uploads();
    const int w = window_->width(), h = window_->height();
    msaa_->Begin(w, h);
    frame_->RenderScene(*this, w, h, stats);
    // Without this the clock would measure only the time to issue commands, as GL may run them
    // later. It stalls the CPU, hence only when profiling.
    if (profiling_) glFinish();
    const auto sceneDone = Clock::now();
    frame_->RenderUi(UiDrawList::Current(), w, h, stats);
    if (showFps_) {
        UiDrawList overlay;
        overlay.screenWidth = w;
        overlay.screenHeight = h;
        fps_.BuildQuads(overlay);
        frame_->RenderUi(overlay, w, h, stats);
    }
    msaa_->Resolve();  // screenshots and the swap read the window's framebuffer
    if (profiling_) glFinish();
    const auto uiDone = Clock::now();
    if (captureRequested_) {
        // Cleared first, so one request yields one capture. It must be read before Swap, after
        // which the back buffer's contents are not guaranteed.
        captureRequested_ = false;
        lastCapture_ = Screenshot::Capture(w, h);
    }
    MaybeScreenshot();
    window_->Swap();
    frame_->EndFrame();
    // Counted from the top of OnRender, so particle simulation is included; uiMs likewise includes
    // the multisample resolve.
    stats.sceneMs = MsBetween(start, sceneDone);
    stats.uiMs = MsBetween(sceneDone, uiDone);
    stats.totalMs = MsBetween(start, Clock::now());
    // The renderer's counter runs on across frames, so the difference is this frame's share: 120
    // before and 123 after gives 3.
    stats.uploads = static_cast<int>(frame_->uploads() - uploadsBefore);
    // Published whole at the end, so stats() called during the frame still returns the previous
    // frame's figures.
    stats_ = stats;
}

void Renderer::MaybeScreenshot() {
    if (screenshotPath_.empty() || screenshotTaken_) return;
    // The small margin absorbs rounding in the summed frame times: for a request at 2 s, a clock
    // reading 1.9999995 already counts.
    if (engine_.time().unscaledTime + 1e-6 < screenshotAt_) return;
    // Set before saving, so a failed write logs one error instead of trying again on each later
    // frame.
    screenshotTaken_ = true;
    const Bitmap image = Screenshot::Capture(window_->width(), window_->height());
    std::string error;
    if (Screenshot::SavePng(image, screenshotPath_, error)) {
        spdlog::info("screenshot saved to {} at {:.2f} s", screenshotPath_,
                     engine_.time().unscaledTime);
    } else {
        spdlog::error("{}", error);
    }
}

}  // namespace zelvo::engine
