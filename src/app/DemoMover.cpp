/*
 * Moves its object along x by a repeating call and turns it by a coroutine; Start sets both going,
 * and they then run independently.
 */
#include "app/DemoMover.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace zelvo::app {
using namespace zelvo::engine;

ZELVO_COMPONENT(DemoMover, Component) {
    ZELVO_FIELDS(step, hopSeconds, spinDegrees);
    ZELVO_OPS(Hop);
}

void DemoMover::Start() {
    // The first hop comes after hopSeconds, not at once.
    InvokeRepeating("Hop", hopSeconds, hopSeconds);
    StartCoroutine(Spin());
}

void DemoMover::Hop() {
    ++hops;
    transform()->Translate(Vec3(step, 0, 0), true);
    const Vec3 p = transform()->position();
    spdlog::info("demo: {} hop {} to ({:.2f}, {:.2f}, {:.2f}) at t={:.2f}", gameObject()->name,
                 hops, p.x, p.y, p.z, Time::time());
}

Task DemoMover::Spin() {
    for (;;) {
        co_await WaitForSeconds(0.5f);
        // Half of spinDegrees every half second: 90 gives 45 degrees per step, 90 per second.
        transform()->Rotate(Vec3(0, spinDegrees * 0.5f, 0));
    }
}

}  // namespace zelvo::app
