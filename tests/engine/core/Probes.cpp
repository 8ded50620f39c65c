#include "Probes.h"

namespace zelvo::engine::test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

ZELVO_COMPONENT(Probe, Component) {
    r.Field("label", &Probe::label)
        .Field("other", &Probe::other)
        .Field("otherProbe", &Probe::otherProbe)
        .Field("actions", &Probe::actions);
    r.Method("Ping", &Probe::Ping).Method("Add", &Probe::Add);
}

ZELVO_COMPONENT(Idle, Component) { r.Field("value", &Idle::value); }
ZELVO_COMPONENT(SceneSingletonProbe, Component) { r.Field("value", &SceneSingletonProbe::value); }
ZELVO_COMPONENT(PersistentProbe, Component) { r.Field("value", &PersistentProbe::value); }

}  // namespace zelvo::engine::test
