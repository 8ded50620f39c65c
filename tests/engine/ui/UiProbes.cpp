#include "UiProbes.h"

#include "engine/core/Reflection.h"

namespace zelvo::engine::test {

ZELVO_COMPONENT(Recorder, Component) {
    r.Method("Ping", &Recorder::Ping);
    r.Method("Add", &Recorder::Add);
    r.Method("Record", &Recorder::Record);
    r.Method("RecordBool", &Recorder::RecordBool);
}

ZELVO_COMPONENT(PointerProbe, Component) {}

}  // namespace zelvo::engine::test
