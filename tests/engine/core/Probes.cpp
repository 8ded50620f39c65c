/*
 * Holds the single journal the probes write to, and registers the test components with the fields
 * and operations that scene files can name.
 */
#include "Probes.h"

namespace zelvo::engine::test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

ZELVO_COMPONENT(Probe, Component) {
    ZELVO_FIELDS(label, other, otherProbe, actions);
    ZELVO_OPS(Ping, Add);
}

ZELVO_COMPONENT(Idle, Component) { ZELVO_FIELDS(value); }
ZELVO_COMPONENT(SceneSingletonProbe, Component) { ZELVO_FIELDS(value); }
ZELVO_COMPONENT(PersistentProbe, Component) { ZELVO_FIELDS(value); }

}  // namespace zelvo::engine::test
