// SPDX-License-Identifier: MIT
#pragma once

#include <unordered_map>

namespace q8 {

struct RgbPicture;

// Texture objects of the material pictures of one library, so that a picture
// is uploaded once rather than every time a body is drawn. The pictures
// belong to the library: the cache is emptied whenever the document's library
// changes. Needs the owning context current whenever it creates or deletes.
class TextureCache {
  public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Binds the texture of `picture` (uploading it the first time) for the
    // library of generation `generation`.
    void Bind(const RgbPicture& picture, int generation);
    // Deletes every texture object; pictures are uploaded again when next bound.
    void Clear();

  private:
    std::unordered_map<const RgbPicture*, unsigned> names_;
    int generation_ = -1;
};

}  // namespace q8
