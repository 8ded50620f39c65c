#pragma once
// The short text descriptions that name procedural assets: a kind, then optional parameters,
// "tube:radius=1.5,length=10" or "stripes:count=6,a=#ffffff". Meshes, textures and the
// physics' mesh colliders all read this one form; what a kind's parameters mean is theirs.
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::engine {

class Description {
public:
    struct Item {
        std::string key;
        std::string value;  // empty when the item has no '='
        bool hasValue = false;
    };

    // Splits `text` into its kind and items, both trimmed of spaces and tabs; empty items
    // (",,") are skipped.
    static void Split(std::string_view text, std::string& kind, std::vector<Item>& items);
    // A whole finite number, nothing else around it.
    static bool Number(std::string_view text, float& out);
    static std::string Trim(std::string_view text);
};

}  // namespace zelvo::engine
