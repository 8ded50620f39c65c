#pragma once
// Synthesises the sound library's clips on a worker thread, shortest first, and a clip that
// is asked for (a voice waits to play it) ahead of the rest: the first track needed comes
// first and the main thread never waits for music. The worker begins with the first request
// or when told to (after the first frame), and stops between clips when its owner goes.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace zelvo::engine {

class ClipSynthesizer {
public:
    ClipSynthesizer() = default;
    ~ClipSynthesizer();
    ClipSynthesizer(const ClipSynthesizer&) = delete;
    ClipSynthesizer& operator=(const ClipSynthesizer&) = delete;

    // Starts the worker on every clip of the library not yet synthesised.
    void Start();
    // Puts `clip` first (starting the worker if it was not running).
    void Request(const AudioClipPtr& clip);
    bool running() const { return worker_.joinable(); }

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<AudioClipPtr> wanted_;
    std::vector<AudioClipPtr> rest_;  // longest first: taken from the back
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace zelvo::engine
