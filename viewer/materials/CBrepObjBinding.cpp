// SPDX-License-Identifier: MIT
#include "materials/CBrepObjBinding.h"

#include "materials/COrviMaterial.h"
#include "scene/ForEachBody.h"
#include "scene/SceneData.h"

namespace q8 {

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
    ForEachBody(node, [&](CBrepObj& body) { allBound = BindMaterial(body) && allBound; });
    return allBound;
}

void RebindBranchOf(CZovNode& root, int id) {
    if (CBrepObj* body = root.FindBody(id)) {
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
    ForEachBody(node, [](CBrepObj& body) { body.Unbind(); });
}

}  // namespace q8
