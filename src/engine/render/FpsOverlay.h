#pragma once
// The --fps debug overlay: a frame-rate counter and a frame-time label in the top-left
// corner, averaged over half a second of real time, drawn as plain quads.
#include <string>

#include "engine/ui/UiDrawList.h"

namespace zelvo::engine {

class FpsOverlay {
public:
    // Adds one frame of `realSeconds`.
    void Tick(float realSeconds);
    float framesPerSecond() const { return fps_; }
    float frameMilliseconds() const { return ms_; }
    std::string CounterText() const;  // "60 FPS"
    std::string LabelText() const;    // "16.7 ms"
    // Appends the overlay's quads (a backing panel and the two texts) to `list`.
    void BuildQuads(UiDrawList& list) const;

private:
    float windowSeconds_ = 0.0f;
    int windowFrames_ = 0;
    float fps_ = 0.0f;
    float ms_ = 0.0f;
};

}  // namespace zelvo::engine
