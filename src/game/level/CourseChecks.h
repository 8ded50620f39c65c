#pragma once
// The static check of each course for `--check-assets`: what the respawn, the fall handling
// and the autopilots rely on. A spawn point at the start of the waypoints, one finish line at
// their end, waypoints without gaps, checkpoints on the line in the order of their indices,
// and a fall boundary under every piece. Each problem names the course and the piece.
#include <string>
#include <vector>

namespace zelvo::engine {
class GameObject;
class Scene;
}  // namespace zelvo::engine

namespace zelvo::game {

class CourseChecks {
public:
    // Widest step between two waypoints (a straight piece's length, with room).
    static constexpr float kMaxWaypointGap = 12.5f;
    // How far the spawn, the finish and a checkpoint's respawn point may lie off the line.
    static constexpr float kOnLine = 0.5f;
    // Room the boundary keeps around every piece, and its depth under the lowest one.
    static constexpr float kBoundaryMargin = 10.0f;
    static constexpr float kBoundaryDepth = 5.0f;

    // Problems of one course (its root object, as the level list holds it), each line
    // starting with the course's name.
    static std::vector<std::string> Check(engine::GameObject& course);
    // Every course of every level manager in `scene` (the asset check runs it on the build
    // list's scenes; the small test scenes' stand-in courses are not courses in this sense).
    static std::vector<std::string> Run(engine::Scene& scene);
};

}  // namespace zelvo::game
