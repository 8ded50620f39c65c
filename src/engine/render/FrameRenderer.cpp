/*
 * Draws the cameras' scenes with OpenGL ES 3 and, in a separate call, the UI quads on top.
 * RenderScene orders the cameras, works out the lighting once, and has each camera draw opaque
 * meshes, sky, shadow decals, blended meshes and then sprites. Particles and lines are first
 * collected as triangles in scratch_ and cut into batches; RenderUi reuses the same buffer, so its
 * contents last for one pass only. Passes that turn off depth writes or culling turn them on
 * again, because the next pass and the next clear count on it. A GL context must be current for
 * creation, drawing and destruction.
 */
#include "engine/render/FrameRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/ShadowDecal.h"
#include "engine/render/ShadowProjector.h"
#include "engine/render/TextureLibrary.h"

namespace zelvo::engine {
namespace {

// Six RGBA faces of 256 x 256 take 1.5 MiB of texture memory per sky.
constexpr int kSkyFaceSize = 256;

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Half-octave bands of camera distance: 1-1.4 m, 1.4-2 m, ... 90-128 m.
int DistanceBand(float distance) {
    // At 3 m, 2 * log2(3) is 3.17, so the band is 3, which runs from 2.83 m to 4 m. The clamp puts
    // everything nearer than 1 m in band 0 and keeps the logarithm away from zero.
    return static_cast<int>(std::floor(2.0f * std::log2(std::max(distance, 1.0f))));
}

void SetVec3(int location, const Vec3& v) { glUniform3f(location, v.x, v.y, v.z); }

// A vertex array over one buffer of interleaved floats; `sizes` are the attributes' float
// counts in order (attribute i gets sizes[i] floats). Leaves both bound.
void MakeFloatLayout(GLuint& vao, GLuint& vbo, std::initializer_list<GLint> sizes) {
    // The buffer has to be bound before the attribute pointers are set, since each pointer records
    // the buffer bound at that moment.
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    GLsizei stride = 0;
    // For {3, 2, 4} the stride is 9 floats, or 36 bytes, and the attributes start at bytes 0, 12
    // and 20.
    for (GLint n : sizes) stride += n * static_cast<GLsizei>(sizeof(float));
    GLuint index = 0;
    std::size_t offset = 0;
    for (GLint n : sizes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index++, n, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(n);
    }
}

// Sprite vertex attributes: position 3, uv 2, colour 4.
void PushSpriteVertex(std::vector<float>& out, const Vec3& p, float u, float v, const Color& c) {
    // Nine floats per vertex: EndSpriteBatch divides by 9 and the sprite vertex array is laid out
    // as 3, 2, 4, so all three must change together.
    out.insert(out.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
}

// Emits the triangles a-b-c and a-c-d. Their winding does not matter, because DrawSprites turns
// culling off.
void PushSpriteQuad(std::vector<float>& out, const Vec3& a, const Vec3& b, const Vec3& c,
                    const Vec3& d, const Color& color) {
    // a-b-c-d go around the quad; uv (0,1) (1,1) (1,0) (0,0).
    PushSpriteVertex(out, a, 0, 1, color);
    PushSpriteVertex(out, b, 1, 1, color);
    PushSpriteVertex(out, c, 1, 0, color);
    PushSpriteVertex(out, a, 0, 1, color);
    PushSpriteVertex(out, c, 1, 0, color);
    PushSpriteVertex(out, d, 0, 0, color);
}

}  // namespace

// Stops at the first program that fails to build and returns null, with `error` passed to that
// build. The GL objects are made only after every program has succeeded.
std::unique_ptr<FrameRenderer> FrameRenderer::Create(std::string& error) {
    std::unique_ptr<FrameRenderer> f(new FrameRenderer());
    f->mesh_ = ShaderProgram::Build("mesh", Shaders::kMeshVertex, Shaders::kMeshFragment, error);
    if (!f->mesh_) return nullptr;
    f->meshVertexLit_ = ShaderProgram::Build("mesh_vertex_lit", Shaders::kMeshVertexLitVertex,
                                             Shaders::kMeshVertexLitFragment, error);
    if (!f->meshVertexLit_) return nullptr;
    f->shadow_ =
        ShaderProgram::Build("shadow", Shaders::kShadowVertex, Shaders::kShadowFragment, error);
    if (!f->shadow_) return nullptr;
    f->sky_ = ShaderProgram::Build("sky", Shaders::kSkyVertex, Shaders::kSkyFragment, error);
    if (!f->sky_) return nullptr;
    f->sprite_ =
        ShaderProgram::Build("sprite", Shaders::kSpriteVertex, Shaders::kSpriteFragment, error);
    if (!f->sprite_) return nullptr;
    f->ui_ = ShaderProgram::Build("ui", Shaders::kUiVertex, Shaders::kUiFragment, error);
    if (!f->ui_) return nullptr;
    f->cache_ = std::make_unique<GpuCache>();

    // Bound for the sky, which is drawn without vertex data, so that no attribute array of an
    // earlier pass is in effect.
    glGenVertexArrays(1, &f->emptyVao_);
    MakeFloatLayout(f->spriteVao_, f->spriteVbo_, {3, 2, 4});  // position, uv, colour
    MakeFloatLayout(f->uiVao_, f->uiVbo_, {2, 2, 4});          // position, uv, colour
    MakeFloatLayout(f->shadowVao_, f->shadowVbo_, {3, 3});     // world position, normal
    glBindVertexArray(0);
    // One slot per preset; 0 means the cube has not been made yet, and SkyCube fills the slot on
    // first use.
    f->skyCubes_.resize(Skybox::Presets().size(), 0);
    return f;
}

// Deleting the name 0 does nothing in GL, but the sky loop still skips the slots that were never
// filled.
FrameRenderer::~FrameRenderer() {
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &spriteVao_);
    glDeleteBuffers(1, &spriteVbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteVertexArrays(1, &shadowVao_);
    glDeleteBuffers(1, &shadowVbo_);
    for (unsigned cube : skyCubes_) {
        if (cube) glDeleteTextures(1, &cube);
    }
}

// Gives the cube texture of a preset, baking and uploading its six faces on the first request and
// returning the stored name after that. An index outside the preset list falls back to preset 0,
// so the list must not be empty.
unsigned FrameRenderer::SkyCube(int skyIndex) {
    const auto& presets = Skybox::Presets();
    const auto index = static_cast<std::size_t>(
        skyIndex >= 0 && skyIndex < static_cast<int>(presets.size()) ? skyIndex : 0);
    if (skyCubes_[index]) return skyCubes_[index];
    ++skyUploads_;
    unsigned cube = 0;
    glGenTextures(1, &cube);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The six face targets have consecutive values in the order +X, -X, +Y, -Y, +Z, -Z, so adding
    // `face` selects each in turn.
    for (int face = 0; face < 6; ++face) {
        const BitmapPtr b = presets[index].BakeFace(face, kSkyFaceSize);
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, b->width, b->height, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, b->rgba.data());
    }
    // Only level 0 is uploaded. GL's default minification filter expects mipmaps, and with it the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    skyCubes_[index] = cube;
    return cube;
}

// Starts from the active skybox's sun and lets the scene override it piece by piece: a Light
// replaces direction and colour, and the render settings replace the ambient colours.
FrameRenderer::Lighting FrameRenderer::ComputeLighting(Renderer& renderer) {
    const RenderSettingsData& s = renderer.settings();
    Lighting l;
    l.sky = &RenderSettings::ActiveSkybox();
    l.toLight = l.sky->SunDirection();
    l.lightColor = Rgb(l.sky->lightColor) * l.sky->lightIntensity;
    for (Light* light : renderer.lights().Live()) {
        if (!light->isActiveAndEnabled()) continue;
        // A light shines along its forward axis; the shaders are given the opposite direction,
        // from the surface to the light.
        l.toLight = -glm::normalize(light->transform()->forward());
        l.lightColor = Rgb(light->color) * light->intensity;
        // One directional light is supported, so the first active one in the list wins and later
        // ones are ignored.
        break;
    }
    // An alpha of 0 marks an ambient colour as not set, and the skybox's own is used. The
    // intensity multiplies either one.
    l.ambientSky = Rgb(s.ambientSkyColor.a > 0.0f ? s.ambientSkyColor : l.sky->ambientSky) *
                   s.ambientIntensity;
    l.ambientGround =
        Rgb(s.ambientGroundColor.a > 0.0f ? s.ambientGroundColor : l.sky->ambientGround) *
        s.ambientIntensity;
    l.fogColor = Rgb(RenderSettings::EffectiveFogColor());
    // Fog that is off is passed on as density 0, so the shaders need no separate switch. A
    // negative density is also held at 0.
    l.fogDensity = s.fog ? std::max(0.0f, s.fogDensity) : 0.0f;
    return l;
}

void FrameRenderer::SetBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            // Colour is weighted by source alpha, but alpha itself adds up as coverage: 0.5 drawn
            // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. Using one pair of factors for both would give
            // 0.5 and thin out the target's alpha.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds the colour scaled by its alpha and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

void FrameRenderer::RenderScene(Renderer& renderer, int width, int height,
                                Renderer::FrameStats& stats) {
    // glClear obeys the scissor box and the write masks, so all of them are reset before any
    // camera clears.
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    std::vector<Camera*> cameras = Camera::allCameras();
    // A stable sort keeps cameras of equal depth in the order allCameras gave them, so their
    // layering does not flicker.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // With no camera nothing else would touch the target, so it is cleared to black rather than
    // left with old contents.
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const Lighting light = ComputeLighting(renderer);
    for (Camera* camera : cameras) DrawCamera(renderer, *camera, width, height, light, stats);
}

// Draws one camera's view into the current target. The order of the passes matters: everything
// blended has to come after what it is blended over.
void FrameRenderer::DrawCamera(Renderer& renderer, Camera& camera, int width, int height,
                               const Lighting& light, Renderer::FrameStats& stats) {
    // A window of zero height would divide by zero, so it counts as square.
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const Renderer::DrawnView drawn = renderer.ViewOf(camera, aspect);
    View view;
    view.viewProj = drawn.viewProj;
    view.position = drawn.position;
    view.right = drawn.rotation * math::kRight;
    view.up = drawn.rotation * math::kUp;
    view.forward = drawn.rotation * math::kForward;
    // The matrix entry is the cotangent of half the vertical field of view, so this is how many
    // pixels one unit covers at distance 1. At 60 degrees and 1080 rows it is 540 * 1.732, about
    // 935.
    view.pixelsPerUnit = 0.5f * static_cast<float>(height) * camera.projectionMatrix(aspect)[1][1];
    // DrawMeshes divides by a distance held at or above this value, so it must stay above zero
    // even if the camera's near plane is 0.
    view.nearClip = std::max(camera.nearClipPlane, 1e-3f);

    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            // The sky covers every pixel, but a full clear is the fast path for tilers and
            // for llvmpipe alike (no old contents to keep).
            glClearColor(light.fogColor.r, light.fogColor.g, light.fogColor.b, 1.0f);
            glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.r, camera.backgroundColor.g,
                         camera.backgroundColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the colours of the cameras drawn before, so this camera's objects appear on top of
        // them whatever their distance.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the depth buffer too, so what earlier cameras drew can still hide this camera's
        // objects.
        case CameraClearFlags::Nothing:
            break;
    }

    // The sort keys and both draw lists below hold pointers into this vector, so it must stay
    // unchanged until the last mesh pass is done.
    const std::vector<Renderer::VisibleMesh> visible = renderer.CollectVisible(camera, aspect);
    // Opaque near first, so what is in front fills the depth buffer before what it hides and
    // the hidden pixels are never shaded (most of a software-rendered frame is pixel work).
    // Distance bands of half an octave keep that order; within a band the draws are grouped
    // by texture and mesh for fewer state changes. Blended far first.
    struct OpaqueKey {
        int band;
        const Bitmap* texture;
        const Renderer::VisibleMesh* item;
    };
    std::vector<OpaqueKey> keys;
    std::vector<const Renderer::VisibleMesh*> opaque, transparent;
    keys.reserve(visible.size());
    for (const auto& v : visible) {
        if (v.material->blend == BlendMode::Opaque)
            keys.push_back({DistanceBand(v.distance), v.material->mainTexture.get(), &v});
        else
            transparent.push_back(&v);
    }
    // The order of two texture or mesh pointers means nothing in itself; it only brings equal ones
    // together. Distance decides last, among draws of the same mesh in the same band.
    std::sort(keys.begin(), keys.end(), [](const OpaqueKey& a, const OpaqueKey& b) {
        if (a.band != b.band) return a.band < b.band;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.item->mesh != b.item->mesh) return a.item->mesh < b.item->mesh;
        return a.item->distance < b.item->distance;
    });
    opaque.reserve(keys.size());
    for (const OpaqueKey& k : keys) opaque.push_back(k.item);
    std::sort(transparent.begin(), transparent.end(),
              [](const auto* a, const auto* b) { return a->distance > b->distance; });

    glEnable(GL_DEPTH_TEST);
    // With GL_LEQUAL a fragment at depth 1, equal to the cleared value, still passes.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // front faces are clockwise on screen in our left-handed view
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    DrawMeshes(opaque, view, light, false, stats);
    // Drawn after the opaque meshes with the depth test still on, and before the blended passes,
    // which need the sky already behind them.
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        DrawSky(view, light, glm::inverse(view.viewProj), renderer.settings().skybox);
        ++stats.drawCalls;
    }
    // Only opaque meshes receive shadows. Blended meshes follow, so they tint the shadowed ground
    // behind them.
    DrawShadows(renderer, opaque, view, light, stats);
    DrawMeshes(transparent, view, light, true, stats);
    // These three belong together: batchStart_ and the batches are vertex positions in scratch_,
    // so resetting one alone would make the ranges point at the wrong vertices.
    scratch_.clear();
    spriteBatches_.clear();
    batchStart_ = 0;
    // Batches are drawn in the order they are collected, without depth writes, so lines come out
    // over particles whichever is nearer.
    CollectParticles(renderer, camera, view, stats);
    CollectLines(renderer, camera, view);
    DrawSprites(view, light, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void FrameRenderer::DrawSky(const View& view, const Lighting& light, const glm::mat4& invViewProj,
                            int skyIndex) {
    const unsigned cube = SkyCube(skyIndex);
    sky_->Use();
    glUniformMatrix4fv(sky_->Uniform("uInvViewProj"), 1, GL_FALSE, &invViewProj[0][0]);
    SetVec3(sky_->Uniform("uCameraPos"), view.position);
    SetVec3(sky_->Uniform("uSunDir"), light.toLight);
    SetVec3(sky_->Uniform("uSunColor"), Rgb(light.sky->sunColor));
    // sunSize is an angle in degrees, passed on as its cosine: 2 degrees becomes about 0.9994.
    glUniform1f(sky_->Uniform("uSunCos"), std::cos(light.sky->sunSize * math::kDeg2Rad));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    glUniform1i(sky_->Uniform("uSky"), 0);
    // The sky must leave the depth buffer alone, or the shadow, blended mesh and sprite passes
    // would be tested against it as well as the meshes.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    // Three vertices with no attribute arrays: the vertex shader has to make the positions by
    // itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Draws the items in the order given, switching program, culling and blending only as an item
// requires. Blended meshes always use the per-pixel program.
void FrameRenderer::DrawMeshes(const std::vector<const Renderer::VisibleMesh*>& items,
                               const View& view, const Lighting& light, bool transparent,
                               Renderer::FrameStats& stats) {
    if (items.empty()) return;
    // The frame's uniforms of both programs, and where each one's per-draw uniforms go.
    struct Program {
        ShaderProgram* program;
        int model, normal, uvST, color, emission, unlit;
    };
    // Uniform calls act on the program in use, so Use() has to come first. The locations are
    // looked up once here instead of once per draw.
    auto prepare = [&](ShaderProgram& p) {
        p.Use();
        glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, &view.viewProj[0][0]);
        SetVec3(p.Uniform("uLightDir"), light.toLight);
        SetVec3(p.Uniform("uLightColor"), light.lightColor);
        SetVec3(p.Uniform("uAmbientSky"), light.ambientSky);
        SetVec3(p.Uniform("uAmbientGround"), light.ambientGround);
        SetVec3(p.Uniform("uCameraPos"), view.position);
        SetVec3(p.Uniform("uFogColor"), light.fogColor);
        glUniform1f(p.Uniform("uFogDensity"), light.fogDensity);
        glUniform1i(p.Uniform("uTex"), 0);
        return Program{&p,
                       p.Uniform("uModel"),
                       p.Uniform("uNormalMatrix"),
                       p.Uniform("uUvST"),
                       p.Uniform("uColor"),
                       p.Uniform("uEmission"),
                       p.Uniform("uUnlit")};
    };
    const bool vertexLit = vertexLitFar_ && !transparent;
    const Program perVertex = vertexLit ? prepare(*meshVertexLit_) : Program{};
    // Prepared last so that this program is the one in use when the loop starts, as `current`
    // says.
    const Program perPixel = prepare(*mesh_);
    const Program* current = &perPixel;
    glActiveTexture(GL_TEXTURE0);
    // Blended meshes are tested against depth but do not write it, so one of them cannot blot out
    // another drawn after it.
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (!transparent) SetBlend(BlendMode::Opaque);
    bool culling = true;
    glEnable(GL_CULL_FACE);
    for (const Renderer::VisibleMesh* item : items) {
        const Material& m = *item->material;
        if (transparent) SetBlend(m.blend);
        // `culling` mirrors the GL state. The two flags being equal means the state is wrong for
        // this material: a double-sided one with culling on, or a single-sided one with culling
        // off.
        if (m.doubleSided == culling) {
            culling = !m.doubleSided;
            if (culling)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        // The bounds' radius on screen, seen from their nearest point.
        const float radius = 0.5f * glm::length(item->boundsMax - item->boundsMin);
        // With the camera inside or close to the bounds the difference can be zero or negative, so
        // it is held at the near plane.
        const float nearest = std::max(item->distance - radius, view.nearClip);
        // A radius of 1 at distance 51, with 935 pixels per unit, gives 1 * 935 / 50, about 19
        // pixels. The size chooses both the lighting path and the level of detail.
        const float pixels = radius * view.pixelsPerUnit / nearest;
        // Plain lit front faces far away or small: lit per vertex (the fragment shader's
        // texture, back-face flip and unlit switch are not in that path).
        const Program* wanted = &perPixel;
        if (vertexLit && !m.unlit && !m.doubleSided && !m.mainTexture &&
            (item->distance > kVertexLitDistance || pixels < kVertexLitPixels))
            wanted = &perVertex;
        if (wanted != current) {
            current = wanted;
            current->program->Use();
        }
        // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
        // stretching x by 2 scales a normal's x by 0.5. The model matrix must therefore be
        // invertible.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item->model)));
        glUniformMatrix4fv(current->model, 1, GL_FALSE, &item->model[0][0]);
        glUniformMatrix3fv(current->normal, 1, GL_FALSE, &normalMatrix[0][0]);
        glUniform4f(current->color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform3f(current->emission, m.emission.r, m.emission.g, m.emission.b);
        if (current == &perPixel) {
            glUniform4f(current->uvST, m.mainTextureScale.x, m.mainTextureScale.y,
                        m.mainTextureOffset.x, m.mainTextureOffset.y);
            glUniform1f(current->unlit, m.unlit ? 1.0f : 0.0f);
            glBindTexture(GL_TEXTURE_2D, cache_->TextureFor(m.mainTexture));
        }
        // With detail levels on, the pixel size picks the mesh to draw, and the triangle count
        // below is that of the mesh really drawn.
        const Mesh* drawn = meshLod_ ? &lod_.ForSize(*item->mesh, pixels) : item->mesh;
        const GpuCache::GpuMesh& g = cache_->MeshFor(*drawn);
        glBindVertexArray(g.vao);
        // The null pointer means offset 0 in the index buffer that the vertex array remembers.
        glDrawElements(GL_TRIANGLES, g.indexCount, g.indexType, nullptr);
        ++stats.drawCalls;
        ++stats.meshesDrawn;
        stats.trianglesDrawn += g.indexCount / 3;
        if (current == &perVertex) ++stats.vertexLitDraws;
    }
    // The last item may have been double-sided, and later passes expect culling to be on.
    if (!culling) glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Builds the shadow geometry on the CPU: every projector gathers triangles from the meshes below
// it into one shared buffer and remembers its own range. The buffer is uploaded once and each
// range is drawn with that projector's centre, radius, reach and opacity.
void FrameRenderer::DrawShadows(Renderer& renderer,
                                const std::vector<const Renderer::VisibleMesh*>& opaque,
                                const View& view, const Lighting& light,
                                Renderer::FrameStats& stats) {
    const std::vector<ShadowProjector*> projectors = renderer.shadowProjectors().Live();
    if (projectors.empty() || opaque.empty()) return;
    // Each projector's decal: the receivers' triangles inside its square, clipped to it, all
    // in one buffer and drawn a range per projector.
    decals_.clear();
    decalVertices_.clear();
    for (ShadowProjector* projector : projectors) {
        if (!projector->isActiveAndEnabled() || projector->orthographicSize <= 0.0f) continue;
        const Transform* pt = projector->transform();
        const Vec3 c = renderer.DrawnPosition(pt);
        const float r = projector->orthographicSize;
        // A reach of zero or less would leave no depth range, so it is at least 1 cm.
        const float far = std::max(0.01f, projector->farClipPlane);
        // A decal vertex is six floats, position and normal, matching the shadow vertex array.
        const std::size_t first = decalVertices_.size() / 6;
        for (const Renderer::VisibleMesh* item : opaque) {
            MeshRenderer* mr = item->renderer;
            if (!mr->receiveShadows) continue;
            if (projector->ignoreLayers.Contains(mr->gameObject()->layer)) continue;
            const Vec3& lo = item->boundsMin;
            const Vec3& hi = item->boundsMax;
            // Skips meshes whose box misses the projector's square in x or z. With the centre at x
            // = 10 and a size of 2, a box ending at x = 7.9 is out because the square begins at 8.
            if (hi.x < c.x - r || lo.x > c.x + r || hi.z < c.z - r || lo.z > c.z + r) continue;
            // The shadow falls straight down: a box wholly above the projector, beyond a small
            // allowance, or wholly below its reach gets none.
            if (lo.y > c.y + ShadowDecal::kAbove || hi.y < c.y - far) continue;
            // Meshes under the projector's own transform take no shadow from it, so an object does
            // not darken itself.
            if (mr->transform()->IsChildOf(pt)) continue;
            ShadowDecal::Append(*item->mesh, item->model, item->material->doubleSided, c, r, far,
                                decalVertices_);
        }
        const std::size_t count = decalVertices_.size() / 6 - first;
        // A projector over no receiver adds no range and so costs no draw call.
        if (count > 0)
            decals_.push_back({first, count, c, r, far, math::Clamp01(projector->opacity)});
    }
    if (decals_.empty()) return;
    shadow_->Use();
    glUniformMatrix4fv(shadow_->Uniform("uViewProj"), 1, GL_FALSE, &view.viewProj[0][0]);
    SetVec3(shadow_->Uniform("uCameraPos"), view.position);
    glUniform1f(shadow_->Uniform("uFogDensity"), light.fogDensity);
    SetBlend(BlendMode::Transparent);
    glDepthMask(GL_FALSE);
    // The decal lies on its receiver's surface: pulled a little towards the eye so it wins
    // the depth test there and nowhere else.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
    // Respecifying the whole buffer lets the driver hand out new storage instead of waiting for
    // draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(decalVertices_.size() * sizeof(float)),
                 decalVertices_.data(), GL_STREAM_DRAW);
    const int uCentre = shadow_->Uniform("uBlobCenter"), uRadius = shadow_->Uniform("uBlobRadius");
    const int uFar = shadow_->Uniform("uBlobFar"), uOpacity = shadow_->Uniform("uBlobOpacity");
    for (const Decal& d : decals_) {
        SetVec3(uCentre, d.centre);
        glUniform1f(uRadius, d.radius);
        glUniform1f(uFar, d.far);
        glUniform1f(uOpacity, d.opacity);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
        ++stats.drawCalls;
    }
    // The offset is global state; left on, it would pull the blended meshes and sprites forward as
    // well.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    SetBlend(BlendMode::Opaque);
}

// Closes the run of vertices added since the previous batch. If scratch_ has grown from 540 to
// 1080 floats, the batch starts at vertex 60 and has 60 vertices, or 10 quads. A run that added
// nothing makes no batch.
void FrameRenderer::EndSpriteBatch(BlendMode blend, unsigned texture) {
    const std::size_t end = scratch_.size() / 9;
    if (end > batchStart_)
        spriteBatches_.push_back({batchStart_, end - batchStart_, blend, texture});
    batchStart_ = end;
}

void FrameRenderer::DrawSprites(const View& view, const Lighting& light,
                                Renderer::FrameStats& stats) {
    if (spriteBatches_.empty()) return;
    sprite_->Use();
    glUniformMatrix4fv(sprite_->Uniform("uViewProj"), 1, GL_FALSE, &view.viewProj[0][0]);
    SetVec3(sprite_->Uniform("uCameraPos"), view.position);
    SetVec3(sprite_->Uniform("uFogColor"), light.fogColor);
    glUniform1f(sprite_->Uniform("uFogDensity"), light.fogDensity);
    glUniform1i(sprite_->Uniform("uTex"), 0);
    const int uAdditive = sprite_->Uniform("uAdditive");
    glActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_FALSE);
    // Line ribbons and particle quads can be wound either way on screen, so culling would drop
    // some of them.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                 scratch_.data(), GL_STREAM_DRAW);
    for (const SpriteBatch& b : spriteBatches_) {
        glUniform1f(uAdditive, b.blend == BlendMode::Additive ? 1.0f : 0.0f);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        // Sprites have no opaque mode: a batch marked Opaque is alpha blended, so its colour's
        // alpha still counts.
        SetBlend(b.blend == BlendMode::Opaque ? BlendMode::Transparent : b.blend);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Turns each live system's particles into camera-facing quads in world space and closes one batch
// per system. Sorting happens within a system only; the systems themselves keep their list order.
void FrameRenderer::CollectParticles(Renderer& renderer, const Camera& camera, const View& view,
                                     Renderer::FrameStats& stats) {
    for (ParticleSystem* ps : renderer.particleSystems().Live()) {
        if (ps->particleCount() == 0 || !ps->isActiveAndEnabled()) continue;
        if (!camera.cullingMask.Contains(ps->gameObject()->layer)) continue;
        const Quat rotation = ps->transform()->rotation();
        const bool world = ps->simulationSpace == ParticleSimulationSpace::World;
        struct Item {
            Vec3 position, velocity;
            float depth;
            const ParticleSystem::Particle* p;
        };
        std::vector<Item> items;
        items.reserve(ps->particles().size());
        for (const auto& p : ps->particles()) {
            const Vec3 pos = ps->WorldPosition(p);
            // A locally simulated velocity is turned into world space, to match the position. The
            // depth is measured along the view direction, not as the straight distance to the eye.
            items.push_back({pos, world ? p.velocity : rotation * p.velocity,
                             glm::dot(pos - view.position, view.forward), &p});
        }
        // Only alpha blending depends on the drawing order. Additive colours give the same sum in
        // any order, so their sort is saved.
        if (ps->blend == BlendMode::Transparent) {
            std::sort(items.begin(), items.end(),
                      [](const Item& a, const Item& b) { return a.depth > b.depth; });
        }
        for (const Item& it : items) {
            // Also drops particles behind the camera, whose depth is negative.
            if (it.depth < camera.nearClipPlane) continue;
            const ParticleSystem::Particle& p = *it.p;
            const float t = p.age / p.lifetime;
            const Color color = p.color * ps->ColorAt(t);
            const float half = 0.5f * p.size * ps->SizeAt(t);
            if (half <= 0.0f || color.a <= 0.0f) continue;
            Vec3 axisU, axisV;
            if (ps->lengthScale > 0.0f) {
                // Stretched along the velocity as seen on screen.
                Vec3 d = it.velocity - glm::dot(it.velocity, view.forward) * view.forward;
                const float speed = glm::length(d);
                // A particle moving straight towards or away from the eye has no direction on
                // screen, so the view's up axis stands in and nothing is divided by zero.
                d = speed > 1e-4f ? d / speed : view.up;
                const Vec3 side = glm::normalize(glm::cross(d, view.forward));
                axisU = side * half;
                // The stretch uses the full speed, not only its part on screen. With a half size
                // of 0.1, a speed of 10 and a lengthScale of 0.05, the half length is 0.1 + 0.5 *
                // 10 * 0.05 = 0.35.
                axisV = d * (half + 0.5f * glm::length(it.velocity) * ps->lengthScale);
            } else {
                const float c = std::cos(p.rotation), s = std::sin(p.rotation);
                // Turns the screen axes by the particle's angle in radians: at a quarter turn,
                // axisU points along up and axisV along minus right.
                axisU = (view.right * c + view.up * s) * half;
                axisV = (view.up * c - view.right * s) * half;
            }
            const Vec3& o = it.position;
            // The corners go top left, top right, bottom right, bottom left in the particle's own
            // axes, as PushSpriteQuad's texture coordinates expect.
            PushSpriteQuad(scratch_, o - axisU + axisV, o + axisU + axisV, o + axisU - axisV,
                           o - axisU - axisV, color);
            ++stats.particlesDrawn;
        }
        std::string error;
        BitmapPtr tex = TextureLibrary::Get(ps->texture, &error);
        EndSpriteBatch(ps->blend, cache_->TextureFor(tex));
    }
}

// Turns each polyline into a ribbon facing the camera, with a left and a right point at every
// position, and closes one batch per line. Fewer than two positions make no ribbon.
void FrameRenderer::CollectLines(Renderer& renderer, const Camera& camera, const View& view) {
    for (LineRenderer* line : renderer.lineRenderers().Live()) {
        if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
        if (!camera.cullingMask.Contains(line->gameObject()->layer)) continue;
        std::vector<Vec3> pts = line->WorldPositions();
        // Repeating the first point makes the closing segment like any other, and its length
        // counts towards the total.
        if (line->loop) pts.push_back(pts.front());
        if (line->depthOffset != 0.0f) {
            for (Vec3& p : pts) {
                const Vec3 toEye = view.position - p;
                const float d = glm::length(toEye);
                // Moves the point towards the eye by the offset, but at most halfway, so a near
                // line cannot pass the camera: an offset of 1 at a distance of 1.2 moves it 0.6.
                if (d > 1e-6f) p += toEye * (std::min(line->depthOffset, 0.5f * d) / d);
            }
        }
        std::vector<float> along(pts.size(), 0.0f);
        // Running length up to each point. Texture, width and colour follow length, not point
        // number: segments of 1 and 3 units put the middle point at 0.25.
        for (std::size_t i = 1; i < pts.size(); ++i)
            along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
        // Points that all coincide have length 0; the floor keeps the divisions below finite.
        const float total = std::max(1e-6f, along.back());
        std::vector<Vec3> left(pts.size()), right(pts.size());
        std::vector<Color> colors(pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // An end point stands in for its missing neighbour, so the tangent there is that of
            // the single segment, while inner points average their two.
            const Vec3 prev = pts[i > 0 ? i - 1 : i];
            const Vec3 next = pts[i + 1 < pts.size() ? i + 1 : i];
            Vec3 tangent = next - prev;
            if (glm::length(tangent) < 1e-6f) tangent = view.right;
            const Vec3 toEye = view.position - pts[i];
            // The cross product is at right angles to both the line and the direction to the eye,
            // which turns the ribbon's flat side to the camera. It vanishes when the line points
            // at the eye, hence the fallback.
            Vec3 side = glm::cross(tangent, toEye);
            side = glm::length(side) > 1e-6f ? glm::normalize(side) : view.up;
            const float f = along[i] / total;
            // Widths 0.2 and 0.4 at a quarter of the length give 0.25, before the multiplier.
            const float width =
                math::LerpUnclamped(line->startWidth, line->endWidth, f) * line->widthMultiplier;
            left[i] = pts[i] - side * (0.5f * width);
            right[i] = pts[i] + side * (0.5f * width);
            colors[i] = math::Lerp(line->startColor, line->endColor, f);
        }
        // Neighbouring segments share their left and right points, so the ribbon has no gaps at
        // the bends.
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const float u0 = along[i] / total, u1 = along[i + 1] / total;
            PushSpriteVertex(scratch_, left[i], u0, 0, colors[i]);
            PushSpriteVertex(scratch_, right[i], u0, 1, colors[i]);
            PushSpriteVertex(scratch_, right[i + 1], u1, 1, colors[i + 1]);
            PushSpriteVertex(scratch_, left[i], u0, 0, colors[i]);
            PushSpriteVertex(scratch_, right[i + 1], u1, 1, colors[i + 1]);
            PushSpriteVertex(scratch_, left[i + 1], u1, 0, colors[i + 1]);
        }
        BitmapPtr tex = line->texture.empty() ? nullptr : TextureLibrary::Get(line->texture);
        EndSpriteBatch(line->blend, cache_->TextureFor(tex));
    }
}

// Draws the list's quads over whatever is in the target, in list order. An empty list or drawable
// returns before any GL state is touched.
void FrameRenderer::RenderUi(const UiDrawList& list, int width, int height,
                             Renderer::FrameStats& stats) {
    if (list.quads.empty() || width <= 0 || height <= 0) return;
    // Quads laid out for another size are scaled to the drawable.
    const float sx = list.screenWidth > 0 ? static_cast<float>(width) / list.screenWidth : 1.0f;
    // A list laid out 720 high on a drawable of 1440 rows is scaled by 2; a list without a size is
    // taken as pixels.
    const float sy = list.screenHeight > 0 ? static_cast<float>(height) / list.screenHeight : 1.0f;
    glViewport(0, 0, width, height);
    // Later quads cover earlier ones by order alone, so depth plays no part here.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    SetBlend(BlendMode::Transparent);
    ui_->Use();
    glUniform2f(ui_->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(ui_->Uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);

    // All quads go up in one buffer; batches break where the texture or the clip changes.
    struct UiBatch {
        GLint first;
        GLsizei count;
        unsigned texture;
        bool clip;
        int box[4];
    };
    std::vector<UiBatch> batches;
    scratch_.clear();
    auto vertex = [&](const Vec2& p, const Vec2& uv, const Color& c) {
        // Eight floats per vertex, matching the UI vertex array; the vertex counts below divide by
        // 8.
        scratch_.insert(scratch_.end(), {p.x * sx, p.y * sy, uv.x, uv.y, c.r, c.g, c.b, c.a});
    };
    for (const UiQuad& q : list.quads) {
        // Skipped before its texture and clip are looked at, so an invisible quad cannot split a
        // batch.
        if (q.color.a <= 0.0f) continue;
        const unsigned texture = cache_->TextureFor(q.texture);
        int box[4] = {0, 0, 0, 0};
        if (q.hasClip) {
            // Scissor boxes count rows from the bottom.
            const int x0 = static_cast<int>(std::floor(q.cx0 * sx));
            // The box is rounded outwards, down at the low edge and up at the high one, so a
            // partly covered pixel stays visible.
            const int x1 = static_cast<int>(std::ceil(q.cx1 * sx));
            const int y0 = static_cast<int>(std::floor(q.cy0 * sy));
            const int y1 = static_cast<int>(std::ceil(q.cy1 * sy));
            box[0] = x0;
            // A clip whose lower edge is 100 rows from the top of a 720-row drawable starts at row
            // 620 from the bottom.
            box[1] = height - y1;
            // An inverted clip becomes empty; glScissor rejects negative sizes and would keep the
            // previous box.
            box[2] = std::max(0, x1 - x0);
            box[3] = std::max(0, y1 - y0);
        }
        const auto first = static_cast<GLint>(scratch_.size() / 8);
        // Compared with the last batch only, because joining an earlier one would change which
        // quad lies on top.
        if (batches.empty() || batches.back().texture != texture ||
            batches.back().clip != q.hasClip ||
            (q.hasClip && !std::equal(std::begin(box), std::end(box), batches.back().box))) {
            batches.push_back({first, 0, texture, q.hasClip, {box[0], box[1], box[2], box[3]}});
        }
        Vec2 p[4], uv[4];
        if (q.hasCorners) {
            for (int i = 0; i < 4; ++i) {
                p[i] = q.p[i];
                uv[i] = q.uv[i];
            }
        } else {
            p[0] = {q.x0, q.y0};
            p[1] = {q.x1, q.y0};
            p[2] = {q.x1, q.y1};
            p[3] = {q.x0, q.y1};
            uv[0] = {q.u0, q.v0};
            uv[1] = {q.u1, q.v0};
            uv[2] = {q.u1, q.v1};
            uv[3] = {q.u0, q.v1};
        }
        // Two triangles sharing the diagonal from corner 0 to corner 2, so corners given by hand
        // must also go around the quad.
        for (int i : {0, 1, 2, 0, 2, 3}) vertex(p[i], uv[i], q.color);
        batches.back().count += 6;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                 scratch_.data(), GL_STREAM_DRAW);
    for (const UiBatch& b : batches) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        if (b.clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.box[0], b.box[1], b.box[2], b.box[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++stats.drawCalls;
    }
    // Puts back the state that scene drawing expects.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    SetBlend(BlendMode::Opaque);
}

void FrameRenderer::SetMeshLod(bool on) { meshLod_ = on; }

// Asks the cache for a texture and a mesh ahead of their first draw; either may be null.
void FrameRenderer::Prepare(const BitmapPtr& texture, const Mesh* mesh) {
    if (texture) cache_->TextureFor(texture);
    if (mesh) cache_->MeshFor(*mesh);
}

// Affects opaque meshes only; DrawMeshes reads the flag on each pass.
void FrameRenderer::SetVertexLitFar(bool on) { vertexLitFar_ = on; }

// Meant to be called once per frame: the purge comes on every 120th call, about every two seconds
// at 60 frames per second.
void FrameRenderer::EndFrame() {
    // Textures of vanished bitmaps are freed now and then, not every frame.
    if (++frames_ % 120 == 0) cache_->Purge();
}

}  // namespace zelvo::engine
