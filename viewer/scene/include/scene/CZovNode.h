// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/CZovObj.h"
#include "scene/NodeRecord.h"
#include "scene/SceneSource.h"

namespace q8 {

struct SceneData;
class CZovNode;

// One child entry: a group for kind 0, an object otherwise.
struct tag_CHILD_NODES {
    int kind = 0;
    std::unique_ptr<CZovNode> group;
    std::unique_ptr<CZovObj> object;
};

// Searches by id answer these.
inline constexpr int kFound = 1;
inline constexpr int kNotFound = 3;

// A group of the scene's node tree; the root has id -1 and no parent.
class CZovNode {
  public:
    // The root group.
    explicit CZovNode(SceneData* document);
    // A group read from the file: its transform is converted here.
    CZovNode(SceneData* document, const NodeRecord& record, CZovNode* parent);
    virtual ~CZovNode();
    CZovNode(const CZovNode&) = delete;
    CZovNode& operator=(const CZovNode&) = delete;

    // Creates the item for a record just read and appends it. Returns the new
    // group for kind 0, this group otherwise, null when the item's data is bad.
    CZovNode* AddChild(const NodeRecord& record, SceneSource& file, SceneData* document);
    // Appends a group (its transform as a scene file holds it) and returns it.
    CZovNode* AddGroup(const NodeRecord& record);
    // Appends an object made elsewhere (a body of an imported model).
    void AddObject(std::unique_ptr<CZovObj> object);
    // The name a model of another program gives the group; empty for scenes.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    CZovNode* Parent() const { return parent_; }
    bool IsRoot() const { return isRoot_ != 0; }
    const NodeRecord& Record() const { return record_; }
    const std::vector<tag_CHILD_NODES>& Children() const { return children_; }

    int FindRecord(int id, NodeRecord& out) const;
    void TopGroupRecord(NodeRecord& out) const;
    void SetTopGroupRecord(const NodeRecord& record);
    // Overwrites the record of the first item with `id`; a changed material
    // is bound by the caller (the binding belongs to the material layer).
    int ReplaceRecord(int id, const NodeRecord& record);
    int FindBodyMesh(int id, int& triangleCount, NodeRecord& record, const Point3f*& vertices,
                     const Point3f*& normals, const float*& texCoords) const;
    int FindBodyBox(int id, Point3d& first, Point3d& second) const;
    // The first body in the subtree with `id`, or null.
    class CBrepObj* FindBody(int id) const;
    void ShowAll();
    // Triangles of every body in the subtree.
    long long TotalTriangles() const;

  private:
    const CZovNode& TopGroup() const;

    int isRoot_ = 0;
    SceneData* document_ = nullptr;
    NodeRecord record_;
    CZovNode* parent_ = nullptr;
    std::vector<tag_CHILD_NODES> children_;
    std::string name_;
};

}  // namespace q8
