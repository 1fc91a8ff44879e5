// SPDX-License-Identifier: MIT
#include "scene/CZovObj.h"

#include "scene/CZovNode.h"
#include "scene/SceneData.h"

namespace q8 {

// ReadData runs before the transform is converted, so it sees the matrix as the file holds it.
bool CZovObj::Load(SceneSource& file, const NodeRecord& record, CZovNode* parent, SceneData* document) {
    document_ = document;
    record_ = record;
    parent_ = parent;
    if (!ReadData(file, document->scale())) return false;
    ConvertTransform(record_.transform, document->scale());
    return true;
}

bool CZovObj::SkippedAsHidden() const {
    return record_.hidden() && !document_->options.showsHidden();
}

// Objects directly under the root keep their own bit; any other object takes its top group's bit,
// whether that bit is set or clear.
void CZovObj::InheritHiddenFlag() {
    if (parent_ == nullptr || parent_->IsRoot()) return;
    NodeRecord top;
    parent_->TopGroupRecord(top);
    record_.setHidden(top.hidden());
}

}  // namespace q8
