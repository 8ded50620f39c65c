#pragma once
// The 32 named layers (from assets/layers.json) and layer masks.
#include <array>
#include <string>
#include <string_view>

namespace zelvo::engine {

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
    // Reads {"layers": ["Default", ...]} (index = layer). Returns an error text or "".
    static std::string LoadFile(const std::string& path);
    static void SetName(int layer, std::string name);

private:
    static std::array<std::string, kCount>& names();
};

}  // namespace zelvo::engine
