// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include "SceneWriter.h"
#include "app/CQ8OrviDoc.h"
#include "render/CFeDrawer.h"
#include "scene/CZovNode.h"

namespace q8::test {

// A document and drawer loaded from bytes in memory.
struct LoadedScene {
    CQ8OrviDoc doc;
    CFeDrawer drawer{&doc};

    bool load(const Bytes& bytes) {
        SceneSource source(bytes);
        return drawer.LoadScene(source);
    }
    CZovNode& root() { return drawer.Root(); }
    // The n-th child (file order) of the root.
    const tag_CHILD_NODES& child(std::size_t n) { return root().Children().at(n); }
};

}  // namespace q8::test
