/*
 * Declares both probe components to reflection, with the recorder's methods as operations that
 * scene data can bind.
 */
#include "UiProbes.h"

#include "engine/core/Reflection.h"

namespace zelvo::engine::test {

ZELVO_COMPONENT(Recorder, Component) {
    ZELVO_OPS(Ping);
    ZELVO_OPS(Add);
    ZELVO_OPS(Record);
    ZELVO_OPS(RecordBool);
}

ZELVO_COMPONENT(PointerProbe, Component) {}

}  // namespace zelvo::engine::test
