#include "engine/core/Layers.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace zelvo::engine {

std::array<std::string, Layers::kCount>& Layers::names() {
    static std::array<std::string, kCount> n = [] {
        std::array<std::string, kCount> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}

int Layers::NameToLayer(std::string_view name) {
    const auto& n = names();
    for (int i = 0; i < kCount; ++i) {
        if (!n[i].empty() && n[i] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < kCount ? names()[layer] : empty;
}

int Layers::GetMask(std::initializer_list<std::string_view> list) {
    int mask = 0;
    for (auto name : list) {
        const int l = NameToLayer(name);
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) names()[layer] = std::move(name);
}

std::string Layers::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return path + ": cannot open the layer file";
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("layers") || !j["layers"].is_array() ||
        j["layers"].size() > kCount) {
        return path + ": expected {\"layers\": [up to 32 names]}";
    }
    for (std::size_t i = 0; i < j["layers"].size(); ++i) {
        if (!j["layers"][i].is_string())
            return path + ": /layers/" + std::to_string(i) + " is not a string";
        names()[i] = j["layers"][i].get<std::string>();
    }
    return "";
}

}  // namespace zelvo::engine
