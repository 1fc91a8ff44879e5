#pragma once

#include "scene/NodeRecord.h"
#include "scene/SceneSource.h"

namespace q8 {

class CZovNode;
class GlyphFont;
class MeshBuffers;
class TextureCache;
struct SceneData;

inline constexpr int kModeNormal = 0;
inline constexpr int kModeSelect = 1;

// One walk of the tree draws with these.
struct DrawPass {
    int mode = kModeNormal;            // kModeSelect loads selection names
    int pass = 0;                      // 0 the opaque pass, anything else the transparent one
    GlyphFont* font = nullptr;         // outline glyphs shared by every text
    int thinEvery = 0;                 // above 0: only bodies whose id is a multiple are drawn
    TextureCache* textures = nullptr;  // texture objects of the library's pictures
    MeshBuffers* meshes = nullptr;     // buffer objects of the bodies' arrays
};

// A leaf of the node tree: one object of the scene file.
class CZovObj {
  public:
    virtual ~CZovObj() = default;

    // Reads the object's own data after its record; false when the data is
    // malformed or cut short. The transform is converted on success.
    virtual bool Load(SceneSource& file, const NodeRecord& record, CZovNode* parent, SceneData* document);
    // 1 when drawn or skipped as hidden, 0 when the object takes no part in this pass.
    virtual int Draw(const DrawPass& p) = 0;
    // 1 when bound or nothing to bind, 0 when not bound.
    virtual int BindMaterial() { return 1; }

    const NodeRecord& Record() const { return record_; }
    NodeRecord& Record() { return record_; }
    CZovNode* Parent() const { return parent_; }

  protected:
    virtual bool ReadData(SceneSource& file, double scale) = 0;
    // An object below a top-level group takes that group's hidden bit.
    void InheritHiddenFlag();
    // Hidden and hidden objects are not shown.
    bool SkippedAsHidden() const;
    void LoadSelectionName(const DrawPass& p) const;
    void SetColour() const;

    NodeRecord record_;
    CZovNode* parent_ = nullptr;
    SceneData* document_ = nullptr;
};

}  // namespace q8
