// SPDX-License-Identifier: MIT
#include "scene/BodyCorners.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "scene/ForEachBody.h"

namespace q8 {

namespace {

// Below this many triangles a second thread costs more than it saves.
constexpr std::size_t kTrianglesForTwoThreads = 100000;

}  // namespace

bool MakeBodyCorners(CZovNode& root) {
    std::vector<CBrepObj*> bodies;
    ForEachBody(root, [&](CBrepObj& body) { bodies.push_back(&body); });
    std::vector<std::size_t> first(bodies.size() + 1, 0);  // each body's first triangle in the scene
    for (std::size_t i = 0; i < bodies.size(); ++i) first[i + 1] = first[i] + bodies[i]->PendingTriangles();
    const std::size_t triangles = first.back();
    // Every body's vertices, then every body's normals, in drawing order: one
    // pair of arrays serves all bodies, so that neighbours draw together.
    auto block = std::make_shared<MallocArray<Point3f>>(AllocateUninitialised<Point3f>(6 * triangles));
    if (!*block) {
        DropPendingFaces(root);
        return false;
    }
    Point3f* const normals = block->get() + 3 * triangles;
    for (std::size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->PlaceCorners(block, block->get() + 3 * first[i], normals + 3 * first[i]);
    std::atomic<bool> failed = false;
    // Makes the scene's triangles [from, to), whichever bodies hold them.
    const auto make = [&](std::size_t from, std::size_t to) {
        try {
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                const std::size_t a = std::max(from, first[i]), b = std::min(to, first[i + 1]);
                if (a < b) bodies[i]->MakeCorners(a - first[i], b - a);
            }
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    };
    // Half the triangles each, wherever the half falls, even inside a body.
    const std::size_t half = triangles >= kTrianglesForTwoThreads ? triangles / 2 : triangles;
    std::thread second;
    if (half < triangles) {
        try {
            second = std::thread(make, half, triangles);
        } catch (const std::system_error&) {
            // No thread to be had: this one does it all.
        }
    }
    make(0, second.joinable() ? half : triangles);
    if (second.joinable()) second.join();
    for (CBrepObj* body : bodies) body->FinishCorners(!failed);
    return !failed;
}

void DropPendingFaces(CZovNode& root) {
    ForEachBody(root, [](CBrepObj& body) { body.FinishCorners(false); });
}

}  // namespace q8
