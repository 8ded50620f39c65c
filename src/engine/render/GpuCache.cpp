/*
 * Creates GL objects for meshes and bitmaps the first time they are asked for and returns the same
 * objects afterwards. MeshFor uploads on a miss and keeps the result until destruction. TextureFor
 * screens the bitmap, compares the cached owner and version, and hands a stale entry to Upload,
 * which records the size, mipmap choice and version that later calls compare against. Textures
 * hold their bitmaps weakly, so an entry outlives its bitmap until Purge or the destructor frees
 * the texture.
 */
#include "engine/render/GpuCache.h"

#include <GLES3/gl3.h>

#include <vector>

namespace zelvo::engine {

GpuCache::GpuCache() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuCache::~GpuCache() {
    for (auto& [mesh, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(2, g.buffers);
    }
    for (auto& [bitmap, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
}

// The returned reference stays valid while more meshes are added, because unordered_map does not
// move its elements. A mesh edited after the first request keeps its old GL copy.
const GpuCache::GpuMesh& GpuCache::MeshFor(const Mesh& mesh) {
    auto it = meshes_.find(&mesh);
    if (it != meshes_.end()) return it->second;
    ++uploads_;
    GpuMesh g;
    // Interleaved: position (3), normal (3), uv (2).
    std::vector<float> data;
    data.reserve(mesh.vertexCount() * 8);
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        const Vec3& p = mesh.positions[i];
        const Vec3& n = mesh.normals[i];
        const Vec2& uv = mesh.uvs[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(2, g.buffers);
    // The vertex array records the index buffer binding and the attribute layout, so it is bound
    // before both. Each attribute pointer also captures the array buffer bound at that moment.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.buffers[1]);
    // 65535 vertices have 65534 as their highest index, so 0xffff, the 16-bit restart index of GL
    // ES 3, never stands for a vertex.
    if (mesh.vertexCount() <= 0xffff) {
        // Half the index bandwidth; every procedural mesh fits.
        const std::vector<std::uint16_t> small(mesh.indices.begin(), mesh.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(small.size() * sizeof(std::uint16_t)), small.data(),
                     GL_STATIC_DRAW);
        g.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        g.indexType = GL_UNSIGNED_INT;
    }
    // Eight floats make a stride of 32 bytes: normals start at byte 12, uv at byte 24.
    constexpr GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(mesh.indices.size());
    return meshes_.emplace(&mesh, g).first->second;
}

void GpuCache::Upload(Texture& t, const Bitmap& b) {
    ++uploads_;
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Tiling textures (materials) get mipmaps so distant tracks do not shimmer; UI, fonts
    // and video frames are drawn near 1:1 and change often, so they do without.
    const bool mipmaps = b.repeat && b.linearFilter;
    // A fresh entry is 0 x 0 and TextureFor turns away empty bitmaps, so a first upload goes to
    // glTexImage2D, which allocates the storage. Later uploads of equal size only overwrite
    // pixels.
    if (t.width == b.width && t.height == b.height && t.mipmapped == mipmaps) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, b.width, b.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        b.rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, b.width, b.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     b.rgba.data());
    }
    const GLint mag = b.linearFilter ? GL_LINEAR : GL_NEAREST;
    // Bilinear within the nearest level: half the cost of trilinear on software renderers.
    const GLint min = mipmaps ? GL_LINEAR_MIPMAP_NEAREST : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    const GLint wrap = b.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Runs after level 0 is written; otherwise the smaller levels would keep the previous picture.
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    t.width = b.width;
    t.height = b.height;
    t.mipmapped = mipmaps;
    t.version = b.version;
}

unsigned GpuCache::TextureFor(const BitmapPtr& bitmap) {
    // A 2 x 2 bitmap needs 2 * 2 * 4 = 16 bytes; with fewer, GL would read past the end of rgba.
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0 ||
        bitmap->rgba.size() < static_cast<std::size_t>(bitmap->width) * bitmap->height * 4)
        return white_;
    Texture& t = textures_[bitmap.get()];
    // A freed bitmap's address can come back for a new one whose version happens to match, so the
    // owner is compared too. A new entry has no owner, which forces its first upload.
    const bool sameOwner = !t.owner.expired() && t.owner.lock() == bitmap;
    if (!t.id) glGenTextures(1, &t.id);
    if (!sameOwner || t.version != bitmap->version) {
        t.owner = bitmap;
        Upload(t, *bitmap);
    }
    return t.id;
}

void GpuCache::Purge() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace zelvo::engine
