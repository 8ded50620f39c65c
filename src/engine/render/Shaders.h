#pragma once
// GLSL ES 3.00 sources of the renderer's programs.
namespace zelvo::engine {

class Shaders {
public:
    // Lit (or unlit) meshes: material colour and texture, directional light with a soft
    // hemispheric ambient, a little specular, emission and exponential-squared fog.
    static const char* const kMeshVertex;
    static const char* const kMeshFragment;
    // The same lighting per vertex, for plain opaque meshes far or small on screen: one
    // varying to interpolate instead of three (on a software renderer the far scenery's cost
    // is rasterising what it covers, not its shading).
    static const char* const kMeshVertexLitVertex;
    static const char* const kMeshVertexLitFragment;
    // Blob shadows: decal triangles already in world space (ShadowDecal), darkened by the
    // distance from the projector's centre, on up-facing surfaces under it.
    static const char* const kShadowVertex;
    static const char* const kShadowFragment;
    // The sky: a full-screen triangle at the far plane sampling the baked cube map, with
    // the sun added where the light comes from.
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
    // Particles and lines: pre-transformed world-space vertices with colour, fogged.
    static const char* const kSpriteVertex;
    static const char* const kSpriteFragment;
    // UI quads in screen pixels (top-left origin).
    static const char* const kUiVertex;
    static const char* const kUiFragment;
};

}  // namespace zelvo::engine
