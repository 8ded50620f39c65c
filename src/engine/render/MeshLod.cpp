/*
 * Picks a coarser build of a sphere, cylinder or torus when it is small on screen. MakeChain reads
 * a mesh's name back into its counts and the rest of its description; ForSize keeps that result
 * per mesh, works out the counts needed with FacetsFor, and asks MeshLibrary for the same
 * description with those counts.
 */
#include "engine/render/MeshLod.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Description.h"
#include "engine/math/Math.h"
#include "engine/render/MeshLibrary.h"

namespace zelvo::engine {

int MeshLod::FacetsFor(float pixels) {
    // Written as a negation so that NaN also ends here. Past this line the argument of acos lies
    // between 0 and 1.
    if (!(pixels > kTolerancePixels)) return 3;
    // An edge of a regular N-gon inscribed in the circle lies r (1 - cos(pi / N)) inside it.
    const float step = std::acos(1.0f - kTolerancePixels / pixels);
    // For a huge radius the quotient vanishes in float and the step becomes 0; the cap avoids
    // dividing by it.
    if (!(step > 0.0f)) return 1 << 20;
    const double n = std::ceil(static_cast<double>(math::kPi) / step);
    return n > 1 << 20 ? 1 << 20 : std::max(3, static_cast<int>(n));
}

MeshLod::Chain MeshLod::MakeChain(const Mesh& mesh) const {
    Chain chain;
    std::string kind;
    std::vector<Description::Item> items;
    Description::Split(mesh.name, kind, items);
    // These must match the defaults in MeshLibrary's table, since a description may leave them
    // out.
    int around = 24, across = 12;
    float radius = 1.0f, tube = 0.25f;
    if (kind == "sphere") {
        chain.kind = Round::Sphere;
    } else if (kind == "cylinder") {
        chain.kind = Round::Cylinder;
        across = 0;
    } else if (kind == "torus") {
        chain.kind = Round::Torus;
    } else {
        return chain;
    }
    // "sphere:segments=32,radius=2,rings=16" leaves the prefix "sphere:radius=2," with around 32
    // and across 16, ready for new counts to be appended.
    chain.prefix = kind + ":";
    bool first = true;
    for (const Description::Item& item : items) {
        float v = 0.0f;
        const bool number = Description::Number(item.value, v);
        if (item.key == "segments" || item.key == "rings" || item.key == "sides") {
            if (!number) return {};  // not a mesh the library built
            (item.key == "segments" ? around : across) = static_cast<int>(std::lround(v));
            continue;
        }
        if (chain.kind == Round::Torus && number) {
            if (item.key == "radius") radius = v;
            if (item.key == "tube") tube = v;
        }
        chain.prefix += (first ? "" : ",") + item.key + (item.hasValue ? "=" + item.value : "");
        first = false;
    }
    if (!first) chain.prefix += ",";
    chain.around = around;
    chain.across = across;
    // The tube's part of the outer radius: 0.25 / 1.25 = 0.2 by default.
    chain.tubeShare = radius + tube > 0.0f ? tube / (radius + tube) : 1.0f;
    return chain;
}

const Mesh& MeshLod::ForSize(const Mesh& mesh, float pixels) {
    auto it = chains_.find(&mesh);
    if (it == chains_.end()) it = chains_.emplace(&mesh, MakeChain(mesh)).first;
    Chain& chain = it->second;
    if (chain.kind == Round::None) return mesh;
    const int facets = FacetsFor(pixels);
    int around = std::clamp(facets, 3, std::max(3, chain.around));
    int across = chain.across;
    switch (chain.kind) {
        case Round::Sphere:
            // Rings go from pole to pole: half a circle each.
            across = std::clamp((facets + 1) / 2, 2, std::max(2, chain.across));
            break;
        case Round::Torus:
            // The tube is a smaller circle, so it needs fewer facets: at 50 pixels and a share of
            // 0.2 it is sized as a 10 pixel circle.
            across = std::clamp(FacetsFor(pixels * chain.tubeShare), 3, std::max(3, chain.across));
            break;
        case Round::Cylinder:
        case Round::None:
            break;
    }
    // Never go finer than the full mesh.
    around = std::min(around, chain.around);
    across = std::min(across, chain.across);
    if (around == chain.around && across == chain.across) return mesh;
    // Keyed by the counts, so nearby sizes that round to the same facets share one build.
    MeshPtr& level = chain.levels[{around, across}];
    if (!level) {
        std::string description = chain.prefix + "segments=" + std::to_string(around);
        if (chain.kind == Round::Sphere) description += ",rings=" + std::to_string(across);
        if (chain.kind == Round::Torus) description += ",sides=" + std::to_string(across);
        level = MeshLibrary::Get(description);
        // The aliasing constructor with an empty owner points at the original mesh without owning
        // it.
        if (!level)
            level = MeshPtr(MeshPtr{}, &mesh);  // cannot happen: the same kind, fewer facets
    }
    return *level;
}

}  // namespace zelvo::engine
