#pragma once
// The 32 named layers and layer masks. Each engine reads its own names when it starts: the
// "layers" option or its assets' layers.json over the built-in names. Without a running
// engine the built-in names hold.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/LoadResult.h"

namespace zelvo::engine {

class Engine;

struct LayerMask {
    int value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1; }
    static LayerMask Everything() { return {~0}; }
};

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    // Returns -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
    // Reads {"layers": ["Default", ...]} (index = layer) into `engine`'s names; a file that
    // does not read changes nothing.
    static LoadResult LoadFile(Engine& engine, const std::string& path);
    static void SetName(Engine& engine, int layer, std::string name);
    // The engine's start-up read (the "layers" option, else assets/layers.json when present).
    static LoadResult LoadForEngine(Engine& engine);
};

}  // namespace zelvo::engine
