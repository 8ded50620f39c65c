#pragma once
// The frames around a course's activation, as the course-start benchmarks judge them: from
// 30 frames before to 60 after, the slowest beside the median of the same frames. The
// visit's first frame (the scene's own start) is never among them.
#include <algorithm>
#include <vector>

namespace zelvo::bench {

struct ActivationHitch {
    double worstMs = 0.0, medianMs = 0.0;
    double ratio = 0.0;   // worst / median (0 when the median is 0)
    int framesAfter = 0;  // of the worst frame after the activation (0: the same frame)
};

// `ms`: a visit's frame times from its first frame; `activated`: the frame in which the
// course became active.
inline ActivationHitch SlowestAroundActivation(const std::vector<double>& ms, int activated) {
    const int from = std::max(1, activated - 30);
    const int to = std::min(static_cast<int>(ms.size()), activated + 61);
    ActivationHitch h;
    if (to <= from) return h;
    std::vector<double> sorted(ms.begin() + from, ms.begin() + to);
    std::sort(sorted.begin(), sorted.end());
    h.medianMs = sorted[sorted.size() / 2];
    const auto worstAt = std::max_element(ms.begin() + from, ms.begin() + to);
    h.worstMs = *worstAt;
    h.ratio = h.medianMs > 0 ? h.worstMs / h.medianMs : 0.0;
    h.framesAfter = static_cast<int>(worstAt - ms.begin()) - activated;
    return h;
}

}  // namespace zelvo::bench
