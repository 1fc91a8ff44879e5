// SPDX-License-Identifier: MIT
#pragma once

namespace q8 {

class CBrepObj;
class CZovNode;

// Binding of the scene's bodies to the materials of the document's attached
// library. The scene keeps what a binding sets (the material and the texture
// coordinates); how a number becomes a material is the library's business.

// True when bound or nothing to bind. A number the library lacks is dropped
// (the body keeps its own colour until the scene is read again); without a
// library the record keeps its number.
bool BindMaterial(CBrepObj& body);
// Binds every body of the subtree; true when every one was bound.
bool BindMaterials(CZovNode& node);
// Binds the item with `id` after its record was replaced: a body alone, and
// for a group its whole top-level group, so that every body below the
// changed group follows its new material.
void RebindBranchOf(CZovNode& root, int id);
// Drops every body's library material, before its library goes away.
void UnbindMaterials(CZovNode& node);

}  // namespace q8
