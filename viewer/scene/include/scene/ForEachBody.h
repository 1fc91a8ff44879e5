// SPDX-License-Identifier: MIT
#pragma once

#include <concepts>
#include <type_traits>

#include "scene/CBrepObj.h"
#include "scene/CZovNode.h"

namespace q8 {

// Which bodies a walk over the tree visits.
enum class BodyFilter {
    kAll,
    // What the view shows: bodies with triangles that are not skipped as hidden.
    kShown,
};

inline bool IsShownBody(const CBrepObj& body) {
    return !body.SkippedAsHidden() && body.TriangleCount() > 0;
}

// Calls `visit` with every body under `group`, in the tree's (drawing) order.
// The bodies are const when the tree is.
template <class Node, class Visit>
requires std::same_as<std::remove_const_t<Node>, CZovNode>
void ForEachBody(Node& group, Visit&& visit, BodyFilter filter = BodyFilter::kAll) {
    using Body = std::conditional_t<std::is_const_v<Node>, const CBrepObj, CBrepObj>;
    for (const tag_CHILD_NODES& child : group.Children()) {
        if (child.group) {
            ForEachBody(static_cast<Node&>(*child.group), visit, filter);
        } else if (child.kind == kKindBrep) {
            Body& body = static_cast<Body&>(*child.object);
            if (filter == BodyFilter::kAll || IsShownBody(body)) visit(body);
        }
    }
}

}  // namespace q8
