/*
 * Answers time queries from the TimeState of the current engine, looked up again on each call.
 * During a physics step deltaTime and time switch to the fixed values, so the same game code can
 * run in both loops.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace zelvo::engine {
namespace {
TimeState& T() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() {
    const TimeState& t = T();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::time() {
    const TimeState& t = T();
    // The clock adds up in double and is narrowed only on the way out.
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
float Time::timeScale() { return T().timeScale; }
// A negative scale becomes 0: game time can stop but not run backwards.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0.0f ? 0.0f : scale; }
std::int64_t Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

}  // namespace zelvo::engine
