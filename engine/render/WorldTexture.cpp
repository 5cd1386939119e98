/*
 * Renders a world into an offscreen framebuffer and hands back its colour texture. draw() gives 0
 * until start() has succeeded; after that it sizes the target through makeTarget(), lets the scene
 * pass and then the GUI pass paint into it, and puts the caller's framebuffer and viewport back.
 * The GL names last until shutdown(), while their storage is remade whenever the size changes.
 */
#include "engine/render/WorldTexture.h"

#include <string>

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"

namespace eb {

bool WorldTexture::start(bool gles) {
    if (started_) return true;
    started_ = gui_.start(gles) && scene_.start(gles) && cache_.start();
    // The chain stops at the first part that fails, so earlier parts may already be up and have to
    // be taken down again.
    if (!started_) shutdown();
    return started_;
}

void WorldTexture::shutdown() {
    cache_.shutdown();
    scene_.shutdown();
    gui_.shutdown();
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names and sizes make the next makeTarget() create new objects instead of using
    // deleted ones.
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
    started_ = false;
}

bool WorldTexture::makeTarget(int width, int height) {
    if (width == width_ && height == height_ && fbo_) return true;
    if (!fbo_) glGenFramebuffers(1, &fbo_);
    if (!color_) glGenTextures(1, &color_);
    if (!depth_) glGenRenderbuffers(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        world_.log.error("renderer: the " + std::to_string(width) + " x " + std::to_string(height) + " picture of a live scene could not be made");
        // draw() refuses a size of 0, so the next call cannot match this one and tries again.
        width_ = height_ = 0;
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

GLuint WorldTexture::draw(int width, int height) {
    if (!started_ || width <= 0 || height <= 0) return 0;
    // Read before makeTarget(), which binds its own framebuffer.
    GLint boundFbo = 0, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFbo);
    glGetIntegerv(GL_VIEWPORT, viewport);
    stats_ = {};
    cache_.releaseOrphans();
    const bool made = makeTarget(width, height);
    if (made) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, width, height);
        RenderSettings& settings = world_.system<RenderSettings>();
        glClearColor(settings.backgroundColor.x, settings.backgroundColor.y, settings.backgroundColor.z, 1);
        // glClear skips the depth buffer while depth writes are off, which would leave the last
        // picture's depths in place.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene_.drawCameras(settings, width, height);  // as the renderer draws them, without its warnings
        gui_.draw(width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(boundFbo));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return made ? color_ : 0;
}

}  // namespace eb
