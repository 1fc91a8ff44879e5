// SPDX-License-Identifier: MIT
#pragma once

#include <string>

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

    const NodeRecord& Record() const { return record_; }
    NodeRecord& Record() { return record_; }
    CZovNode* Parent() const { return parent_; }
    // The scene the object was read into.
    SceneData* Document() const { return document_; }
    // Hidden objects are not shown unless the scene shows hidden ones.
    bool SkippedAsHidden() const;
    // The name a model of another program gives the object; empty for scenes.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

  protected:
    virtual bool ReadData(SceneSource& file, double scale) = 0;
    // An object below a top-level group takes that group's hidden bit.
    void InheritHiddenFlag();

    NodeRecord record_;
    CZovNode* parent_ = nullptr;
    SceneData* document_ = nullptr;
    std::string name_;
};

}  // namespace q8
