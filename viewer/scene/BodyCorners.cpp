#include "scene/BodyCorners.h"

#include <atomic>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "scene/CBrepObj.h"
#include "scene/CZovNode.h"

namespace q8 {

namespace {

// Below this many corners a second thread costs more than it saves.
constexpr std::size_t kCornersForTwoThreads = 300000;

void CollectBodies(const CZovNode& group, std::vector<CBrepObj*>& bodies) {
    for (const tag_CHILD_NODES& child : group.Children()) {
        if (child.group)
            CollectBodies(*child.group, bodies);
        else if (child.kind == kKindBrep)
            bodies.push_back(static_cast<CBrepObj*>(child.object.get()));
    }
}

}  // namespace

bool MakeBodyCorners(const CZovNode& root) {
    std::vector<CBrepObj*> bodies;
    CollectBodies(root, bodies);
    std::vector<std::size_t> first(bodies.size() + 1, 0);  // each body's first corner
    for (std::size_t i = 0; i < bodies.size(); ++i) first[i + 1] = first[i] + bodies[i]->PendingCorners();
    const std::size_t corners = first.back();
    // Vertices then normals, body after body.
    auto block = std::make_shared<MallocArray<Point3f>>(AllocateUninitialised<Point3f>(2 * corners));
    if (!*block) {
        DropPendingFaces(root);
        return false;
    }
    Point3f* base = block->get();
    std::atomic<bool> failed = false;
    const auto make = [&](std::size_t from, std::size_t to) {
        try {
            for (std::size_t i = from; i < to; ++i) bodies[i]->MakeCorners(block, base + 2 * first[i]);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    };
    // A second thread takes the bodies after the one that crosses half the corners.
    std::size_t split = bodies.size();
    if (corners >= kCornersForTwoThreads)
        for (split = 0; split < bodies.size() && first[split + 1] < corners / 2; ++split) {
        }
    std::thread second;
    if (split + 1 < bodies.size()) {
        try {
            second = std::thread(make, split + 1, bodies.size());
        } catch (const std::system_error&) {
            // No thread to be had: this one does it all.
        }
    }
    if (second.joinable()) {
        make(0, split + 1);
        second.join();
    } else {
        make(0, bodies.size());
    }
    if (failed) DropPendingFaces(root);
    return !failed;
}

void DropPendingFaces(const CZovNode& root) {
    std::vector<CBrepObj*> bodies;
    CollectBodies(root, bodies);
    for (CBrepObj* body : bodies) body->DropPendingFaces();
}

}  // namespace q8
