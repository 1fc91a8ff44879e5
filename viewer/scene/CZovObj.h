#pragma once

#include "scene/NodeRecord.h"
#include "scene/SceneSource.h"

namespace q8 {

class CZovNode;
struct SceneData;

// A leaf of the node tree: one object of the scene file.
class CZovObj {
public:
    virtual ~CZovObj() = default;

    // Reads the object's own data after its record; false when the data is
    // malformed or cut short. The transform is converted on success.
    virtual bool Load(SceneSource& file, const NodeRecord& record, CZovNode* parent, SceneData* document);
    // 1 when bound or nothing to bind, 0 when not bound.
    virtual int BindMaterial() { return 1; }

    const NodeRecord& Record() const { return record_; }
    NodeRecord& Record() { return record_; }
    CZovNode* Parent() const { return parent_; }

protected:
    virtual bool ReadData(SceneSource& file, double scale) = 0;
    // An object below a top-level group takes that group's hidden bit.
    void InheritHiddenFlag();

    NodeRecord record_;
    CZovNode* parent_ = nullptr;
    SceneData* document_ = nullptr;
};

}  // namespace q8
