#include "engine/ui/UiDrawList.h"

namespace zelvo::engine {

UiDrawList& UiDrawList::Current() {
    // Rebuilt every frame by the UI module on the main thread; read by the renderer after it.
    static UiDrawList list;
    return list;
}

}  // namespace zelvo::engine
