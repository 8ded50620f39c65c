#pragma once
// The shared procedural meshes, named by a text description: a kind with optional parameters,
// "box", "sphere:radius=0.5", "tube:radius=1.5,length=10,thickness=0.2". Each distinct description
// is built once per process and shared. Works headless (the physics reads the triangles).
// The default facet counts are modest: a course draws hundreds of these, and every triangle
// costs on the phone (and on the software renderer of the tests).
//
// Kinds and parameters (defaults in brackets, metres and degrees):
//   box        x [1] y [1] z [1]
//   roundedbox x [1] y [1] z [1] radius [0.1] segments [2]
//   sphere     radius [0.5] segments [24] rings [12]
//   cylinder   radius [0.5] height [2] segments [24]            upright along Y
//   tube       radius [1.5] thickness [0.2] length [10] segments [24] arc [360]   along Z
//   halfpipe   radius [2] thickness [0.2] length [10] segments [16] arc [180]     along Z
//   ramp       x [1] y [1] z [1]      (alias: wedge) slope rising towards +Z
//   curve      radius [10] width [4] thickness [0.3] angle [90] segments [24] rail [0]
//   torus      radius [1] tube [0.25] segments [24] sides [12]
//   plane      x [10] z [10] subdivisions [1]                    facing +Y
//   quad       x [1] y [1]                                       facing -Z
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace zelvo::engine {

class MeshLibrary {
public:
    // The mesh of `description`, or null with `error` saying what is wrong with the description.
    static MeshPtr Get(const std::string& description, std::string* error = nullptr);
    // The triangles of `description` in local space (the MeshCollider's provider). False (and
    // nothing written) for a bad description.
    static bool Triangles(const std::string& description, std::vector<Vec3>& vertices,
                          std::vector<std::uint32_t>& indices);
    static std::vector<std::string> Kinds();
};

}  // namespace zelvo::engine
