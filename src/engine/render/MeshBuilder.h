#pragma once
// The procedural primitives (the game ships no model files). Sizes are in local metres;
// each primitive is centred on its origin unless its doc says otherwise. MeshLibrary
// parses the text descriptions and caches the results; call these only to build new shapes.
#include "engine/render/Mesh.h"

namespace zelvo::engine {

class MeshBuilder {
public:
    static Mesh Box(const Vec3& size);
    // A box whose edges and corners are rounded with `radius` (clamped to the half size).
    static Mesh RoundedBox(const Vec3& size, float radius, int segments);
    static Mesh Sphere(float radius, int segments, int rings);
    // Upright (Y axis), capped.
    static Mesh Cylinder(float radius, float height, int segments);
    // Upright (Y axis): a capped base at -height/2, the point at +height/2.
    static Mesh Cone(float radius, float height, int segments);
    // A pipe along Z; `radius` is the inner (rolling) surface, `thickness` the wall. An arc
    // below 360 degrees leaves the top open, centred on the bottom (-Y).
    static Mesh Tube(float radius, float thickness, float length, int segments, float arcDegrees);
    // A wedge filling the box `size`: flat bottom, vertical back at +Z, a slope rising
    // from the front bottom edge (-Z) to the back top edge.
    static Mesh Ramp(const Vec3& size);
    // A flat road of `width` and `thickness` (top at +thickness/2) starting at the origin
    // heading +Z and turning right (negative `angle`: left) around a centre `radius` metres
    // away; `rail` > 0 adds side walls of that height.
    static Mesh Curve(float radius, float width, float thickness, float angleDegrees, int segments,
                      float rail);
    // Lying in the XZ plane around Y.
    static Mesh Torus(float radius, float tube, int segments, int sides);
    // Facing +Y.
    static Mesh Plane(float sizeX, float sizeZ, int subdivisions);
    // Facing -Z (towards a camera that looks along +Z).
    static Mesh Quad(float sizeX, float sizeY);

    // Makes every triangle's winding agree with its vertex normals.
    static void OrientToNormals(Mesh& mesh);
};

}  // namespace zelvo::engine
