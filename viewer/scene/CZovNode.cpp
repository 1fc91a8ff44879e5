// SPDX-License-Identifier: MIT
#include "scene/CZovNode.h"

#include <algorithm>

#include "scene/CBrepObj.h"
#include "scene/ForEachBody.h"
#include "scene/SceneData.h"
#include "scene/SceneObjects.h"

namespace q8 {

// The root's id is -1, and FindRecord and ReplaceRecord never match the root's own record.
CZovNode::CZovNode(SceneData* document) : isRoot_(1), document_(document) {
    record_.id = -1;
}

// The transform is converted when the group is made, so group records hold the converted matrix
// from then on.
CZovNode::CZovNode(SceneData* document, const NodeRecord& record, CZovNode* parent)
    : document_(document), record_(record), parent_(parent) {
    ConvertTransform(record_.transform, document->scale());
}

CZovNode::~CZovNode() = default;

// Returns the node that later records go into: the new group for a group record, this node for any
// other, and null when the object's data fails to load. Kinds that MakeSceneObject does not know
// add nothing.
CZovNode* CZovNode::AddChild(const NodeRecord& record, SceneSource& file, SceneData* document) {
    if (record.kind == kKindGroup) return AddGroup(record);
    std::unique_ptr<CZovObj> object = MakeSceneObject(record.kind);
    if (!object) return this;  // kinds that carry no item data
    if (!object->Load(file, record, this, document)) return nullptr;
    children_.push_back({record.kind, nullptr, std::move(object)});
    return this;
}

CZovNode* CZovNode::AddGroup(const NodeRecord& record) {
    auto group = std::make_unique<CZovNode>(document_, record, this);
    CZovNode* result = group.get();
    children_.push_back({kKindGroup, std::move(group), nullptr});
    return result;
}

void CZovNode::AddObject(std::unique_ptr<CZovObj> object) {
    const int kind = object->Record().kind;
    children_.push_back({kind, nullptr, std::move(object)});
}

// Searches depth first in child order and stops at the first record with the id.
int CZovNode::FindRecord(int id, NodeRecord& out) const {
    if (!IsRoot() && record_.id == id) return kFound;
    for (const auto& child : children_) {
        if (child.object) {
            if (child.object->Record().id == id) {
                out = child.object->Record();
                return kFound;
            }
        } else if (child.group->FindRecord(id, out) == kFound) {
            return kFound;
        }
    }
    return kNotFound;
}

// Climbs until the parent is the root, so a group directly under the root is its own top group,
// and the root returns itself.
const CZovNode& CZovNode::TopGroup() const {
    const CZovNode* node = this;
    while (node->parent_ != nullptr && !node->parent_->IsRoot()) node = node->parent_;
    return *node;
}

void CZovNode::TopGroupRecord(NodeRecord& out) const {
    out = TopGroup().record_;
}

// TopGroup is const, so the cast drops constness to write the record of an ancestor reached from
// this non-const node.
void CZovNode::SetTopGroupRecord(const NodeRecord& record) {
    const_cast<CZovNode&>(TopGroup()).record_ = record;
}

// Uses the same depth-first order as FindRecord, so only the first record with the id is replaced
// and any duplicate keeps its old record.
int CZovNode::ReplaceRecord(int id, const NodeRecord& record) {
    if (!IsRoot() && record_.id == id) {
        record_ = record;
        return kFound;
    }
    for (auto& child : children_) {
        if (child.object) {
            if (child.object->Record().id == id) {
                child.object->Record() = record;
                return kFound;
            }
        } else if (child.group->ReplaceRecord(id, record) == kFound) {
            return kFound;
        }
    }
    return kNotFound;
}

// Only leaf children of the body kind match; a group whose record has the id is passed over,
// though its children are searched.
CBrepObj* CZovNode::FindBody(int id) const {
    for (const auto& child : children_) {
        if (child.object) {
            if (child.kind == kKindBrep && child.object->Record().id == id)
                return static_cast<CBrepObj*>(child.object.get());
        } else if (CBrepObj* body = child.group->FindBody(id)) {
            return body;
        }
    }
    return nullptr;
}

// Returns 0 and leaves every output unchanged when no body has the id; the pointers point into the
// body's own arrays.
int CZovNode::FindBodyMesh(int id, int& triangleCount, NodeRecord& record, const Point3f*& vertices,
                           const Point3f*& normals, const float*& texCoords) const {
    const CBrepObj* body = FindBody(id);
    if (body == nullptr) return 0;
    triangleCount = body->TriangleCount();
    record = body->Record();
    vertices = body->Vertices();
    normals = body->Normals();
    texCoords = body->TexCoords();
    return 1;
}

int CZovNode::FindBodyBox(int id, Point3d& first, Point3d& second) const {
    const CBrepObj* body = FindBody(id);
    if (body == nullptr) return 0;
    // Starting at ±1.0e15 lets the first vertex set both corners; a body with no triangles leaves
    // lo above hi.
    Point3d lo{1.0e15, 1.0e15, 1.0e15};
    Point3d hi{-1.0e15, -1.0e15, -1.0e15};
    const Point3f* v = body->Vertices();
    for (int i = 0; i < 3 * body->TriangleCount(); ++i) {
        const double x = v[i].x, y = v[i].y, z = v[i].z;
        lo = {std::min(lo.x, x), std::min(lo.y, y), std::min(lo.z, z)};
        hi = {std::max(hi.x, x), std::max(hi.y, y), std::max(hi.z, z)};
    }
    const CMatrix math;
    // Each of the two corners is taken through the body's transform on its own.
    math.TransformPoint(body->Record().transform, lo, first);
    math.TransformPoint(body->Record().transform, hi, second);
    return 1;
}

long long CZovNode::TotalTriangles() const {
    long long total = 0;
    ForEachBody(*this, [&](const CBrepObj& body) { total += body.TriangleCount(); });
    return total;
}

// Clears the hidden bit of every object at any depth; group records keep their own flags.
void CZovNode::ShowAll() {
    for (auto& child : children_) {
        if (child.object)
            child.object->Record().setHidden(false);
        else
            child.group->ShowAll();
    }
}

}  // namespace q8
