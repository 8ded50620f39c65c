/*
 * Makes clip samples on one background thread fed by two queues. Request fills the urgent one and
 * Start the one for the library; Run empties the urgent queue first. The mutex guards both queues
 * and the stop flag.
 */
#include "engine/audio/ClipSynthesizer.h"

#include <algorithm>

#include "engine/audio/SoundLibrary.h"

namespace zelvo::engine {

ClipSynthesizer::~ClipSynthesizer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ClipSynthesizer::Start() {
    // The thread lives until destruction, so the library is listed once; clips registered later
    // are made on Request.
    if (worker_.joinable()) return;
    std::vector<AudioClipPtr> all;
    for (const std::string& name : SoundLibrary::Names()) {
        AudioClipPtr clip = SoundLibrary::Find(name);
        if (clip && !clip->synthesised()) all.push_back(std::move(clip));
    }
    // Length times channels estimates the work: 10 s of stereo (20) sorts before 15 s of mono
    // (15), so the mono clip is made first.
    std::sort(all.begin(), all.end(), [](const AudioClipPtr& a, const AudioClipPtr& b) {
        return a->length() * static_cast<float>(a->channels()) >
               b->length() * static_cast<float>(b->channels());
    });
    {
        std::lock_guard<std::mutex> lock(mutex_);
        rest_ = std::move(all);
    }
    worker_ = std::thread([this] { Run(); });
}

void ClipSynthesizer::Request(const AudioClipPtr& clip) {
    if (!clip || clip->synthesised()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wanted_.push_back(clip);
    }
    wake_.notify_all();
    Start();
}

void ClipSynthesizer::Run() {
    // Waits for requests once the library is done, until its owner goes.
    while (true) {
        AudioClipPtr next;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !wanted_.empty() || !rest_.empty(); });
            if (stop_) return;
            if (!wanted_.empty()) {
                next = std::move(wanted_.front());
                wanted_.pop_front();
            } else {
                next = std::move(rest_.back());
                rest_.pop_back();
            }
        }
        // Done outside the lock, so Request need not wait for a synthesis.
        next->pcm();  // once per clip; a clip done already returns at once
    }
}

}  // namespace zelvo::engine
