/*
 * Draws each frame into multisampled renderbuffers, then blits the result to the window. Begin
 * goes before the frame's drawing and Resolve after it; the buffers are kept from frame to frame
 * while the size stays the same. When either step fails, samples_ drops to 1 and the buffers are
 * released, which turns both calls into no-ops from then on. The GL context must be current for
 * every call, the destructor included.
 */
#include "engine/render/MultisampleTarget.h"

#include <GLES3/gl3.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace zelvo::engine {

MultisampleTarget::MultisampleTarget(int samples) {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A request for 8 where the context offers 4 gives 4; a request of 0 gives 1, which turns the
    // target off.
    samples_ = std::clamp(samples, 1, std::max(1, static_cast<int>(most)));
    // A multisampled blit needs the window's colour format: with or without alpha.
    GLint alpha = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK,
                                          GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    format_ = alpha > 0 ? GL_RGBA8 : GL_RGB8;
    // Empties the error queue, so a failed query above is not blamed on a later GL call.
    while (glGetError() != GL_NO_ERROR) {
    }
}

MultisampleTarget::~MultisampleTarget() { Release(); }

void MultisampleTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names let Release run again without deleting twice, and tell Resolve there is nothing
    // to copy.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

void MultisampleTarget::Begin(int width, int height) {
    if (samples_ <= 1 || width <= 0 || height <= 0) return;
    if (framebuffer_ && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return;
    }
    Release();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, static_cast<GLenum>(format_), width,
                                     height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                     height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Drawing without anti-aliasing beats not drawing.
        spdlog::warn("render: no {}x multisampled frame at {}x{}; drawing without anti-aliasing",
                     samples_, width, height);
        Release();
        samples_ = 1;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // Stored only once the framebuffer is complete, as Begin reuses the buffers when this size
    // matches.
    width_ = width;
    height_ = height;
}

void MultisampleTarget::Resolve() {
    if (!framebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor box clips blits too, so one left on by the drawing would cut the copied frame.
    glDisable(GL_SCISSOR_TEST);
    // Old errors must go first, or the check after the blit would take them for a failed resolve.
    while (glGetError() != GL_NO_ERROR) {
    }
    // GL ES wants equal source and destination rectangles when resolving samples. Only colour is
    // copied.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    const GLenum error = glGetError();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (error != GL_NO_ERROR) {
        // The driver cannot resolve into the window: draw straight to it from now on.
        spdlog::warn(
            "render: cannot resolve the multisampled frame (GL error 0x{:x}); drawing "
            "without anti-aliasing",
            error);
        Release();
        samples_ = 1;
    }
}

}  // namespace zelvo::engine
