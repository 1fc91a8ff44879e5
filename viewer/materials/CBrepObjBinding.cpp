// SPDX-License-Identifier: MIT
#include "materials/CBrepObjBinding.h"

#include "materials/COrviMaterial.h"
#include "scene/CBrepObj.h"
#include "scene/CZovNode.h"
#include "scene/SceneData.h"

namespace q8 {

namespace {

CBrepObj* FindBodyIn(const CZovNode& node, int id) {
    for (const auto& child : node.Children()) {
        if (child.group) {
            if (CBrepObj* body = FindBodyIn(*child.group, id)) return body;
        } else if (child.kind == kKindBrep && child.object->Record().id == id) {
            return static_cast<CBrepObj*>(child.object.get());
        }
    }
    return nullptr;
}

}  // namespace

bool BindMaterial(CBrepObj& body) {
    NodeRecord& record = body.Record();
    const int n = record.material;
    if (n == 0) {
        body.SetBinding(nullptr, false);  // a fill may have taken its material away
        return true;
    }
    COrviMaterial* library = body.Document()->materialLibrary;
    if (library == nullptr) return false;  // the record keeps its number
    if (n < 0 || n > library->MaterialCount() || library->LoadMaterial(n - 1) == 0) {
        record.material = 0;  // drawn with its own colour until the scene is read again
        body.SetBinding(nullptr, false);
        return false;
    }
    library->LoadMaterialPicture(n - 1);
    const MAT_PARAM* material = library->Material(n - 1);
    body.SetBinding(material, material != nullptr && material->pictureNumber() > 0);
    return true;
}

bool BindMaterials(CZovNode& node) {
    bool allBound = true;
    for (const auto& child : node.Children()) {
        bool bound = true;
        if (child.group)
            bound = BindMaterials(*child.group);
        else if (child.kind == kKindBrep)
            bound = BindMaterial(static_cast<CBrepObj&>(*child.object));
        allBound = bound && allBound;
    }
    return allBound;
}

void RebindBranchOf(CZovNode& root, int id) {
    if (CBrepObj* body = FindBodyIn(root, id)) {
        (void)BindMaterial(*body);
        return;
    }
    NodeRecord found;  // FindRecord's copy, unused
    for (const auto& child : root.Children()) {
        if (child.object) continue;  // not a body: nothing to bind
        if (child.group->FindRecord(id, found) == kFound) {
            (void)BindMaterials(*child.group);
            return;
        }
    }
}

void UnbindMaterials(CZovNode& node) {
    for (const auto& child : node.Children()) {
        if (child.group)
            UnbindMaterials(*child.group);
        else if (child.kind == kKindBrep)
            static_cast<CBrepObj&>(*child.object).Unbind();
    }
}

}  // namespace q8
