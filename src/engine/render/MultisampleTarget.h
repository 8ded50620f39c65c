#pragma once
// The anti-aliased frame: a multisampled colour and depth target the 3D views and the UI are
// drawn into, resolved into the window's framebuffer before screenshots and the swap. Used
// where the GL context offers more than one sample; otherwise drawing goes straight to the
// window.
namespace zelvo::engine {

class MultisampleTarget {
public:
    // `samples`: wanted samples a pixel (clamped to what the context offers; 1 or less: off).
    explicit MultisampleTarget(int samples);
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Samples a pixel in use (1: drawing goes to the window).
    int samples() const { return samples_; }
    // Binds the target for drawing a frame of `width` x `height` (made or remade to fit).
    void Begin(int width, int height);
    // Resolves the frame into the window's framebuffer and binds that again.
    void Resolve();

private:
    void Release();
    int samples_ = 1;
    int width_ = 0, height_ = 0;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    int format_ = 0;  // of the colour buffer, as the window's
};

}  // namespace zelvo::engine
