#pragma once
// GL copies of meshes and bitmaps. Meshes are uploaded once; a bitmap is uploaded again
// whenever its `version` changes, and its texture is freed once the bitmap is gone.
// Needs a current GL context.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Bitmap.h"
#include "engine/render/Mesh.h"

namespace zelvo::engine {

class GpuCache {
public:
    struct GpuMesh {
        unsigned vao = 0;
        unsigned buffers[2] = {0, 0};  // vertices, indices
        int indexCount = 0;
        unsigned indexType = 0;  // GL_UNSIGNED_SHORT when the mesh is small enough
    };

    GpuCache();
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // Meshes are keyed by address: the library keeps every mesh for the whole run.
    const GpuMesh& MeshFor(const Mesh& mesh);
    // The texture of `bitmap`; the white texture for null.
    unsigned TextureFor(const BitmapPtr& bitmap);
    unsigned whiteTexture() const { return white_; }
    // Frees textures whose bitmaps no longer exist.
    void Purge();
    // Meshes and bitmaps uploaded so far (a frame's count shows what it had to upload).
    std::uint64_t uploads() const { return uploads_; }

private:
    struct Texture {
        std::weak_ptr<Bitmap> owner;
        unsigned id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        bool mipmapped = false;
    };
    void Upload(Texture& t, const Bitmap& b);
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Bitmap*, Texture> textures_;
    unsigned white_ = 0;
    std::uint64_t uploads_ = 0;
};

}  // namespace zelvo::engine
