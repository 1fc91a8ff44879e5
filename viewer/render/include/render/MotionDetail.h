// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "render/ViewCuller.h"

namespace q8 {

class CBrepObj;
class CZovNode;

// Levels of detail: 0 is every triangle, each further level about a quarter
// of the one before. The borders of the finer levels stay in place, so
// neighbouring bodies meet without cracks; the coarsest level gives that up
// where a body's border alone holds more triangles than it should keep.
inline constexpr int kDetailLevels = 5;
// Bodies of fewer triangles are drawn whole at every level: simplifying them
// would save little and could show holes.
inline constexpr int kMinSimplifiedTriangles = 64;

// What frames while the view moves draw from, for every body in drawing
// order: its box, and for a body worth it, simplified copies. The copies are
// indexed and share one welded vertex array, so that they cost a fraction of
// the bodies' own corners; the indices of one level are in drawing order, so
// that neighbours draw with one call as the full bodies do. Never changes
// once published.
struct DetailData {
    struct Body {
        Box3f box;
        int triangles = 0;
        bool simplified = false;
        // Ranges of `indices` for levels 1 and on (entry 0 unused).
        std::array<int, kDetailLevels> first{}, count{};
    };
    std::vector<Body> bodies;
    std::unordered_map<const CBrepObj*, int> order;
    std::vector<Point3f> vertices, normals;
    std::vector<uint32_t> indices;
    bool levelsReady = false;  // false while only the boxes are known
    // Triangles a frame of each level draws, level 0 first.
    std::array<long long, kDetailLevels> levelTriangles{};

    const Body* Find(const CBrepObj& body) const;
};

// A body's simplified levels as one welded, indexed mesh (level 0 empty).
struct SimplifiedBody {
    std::vector<Point3f> vertices, normals;
    std::array<std::vector<uint32_t>, kDetailLevels> levels;
};
// Simplifies `triangles` triangles given as flat corner arrays; empty levels
// when the body is too small to be worth it.
SimplifiedBody SimplifyBody(const Point3f* vertices, const Point3f* normals, int triangles);

// Makes the detail data of a scene on a thread of its own: first the boxes,
// then the simplified levels, each published as soon as it is complete, so
// that opening a scene never waits for them.
class MotionDetail {
  public:
    MotionDetail() = default;
    ~MotionDetail() { Stop(); }
    MotionDetail(const MotionDetail&) = delete;
    MotionDetail& operator=(const MotionDetail&) = delete;

    // Starts the work for the bodies under `root`, once; the bodies must
    // outlive it or a Stop.
    void Start(const CZovNode& root);
    // Waits for the work to end.
    void Wait();
    // Ends the work early and waits for it.
    void Stop();
    bool Started() const { return started_; }
    // What is known so far; null before the boxes.
    std::shared_ptr<const DetailData> Data() const;

  private:
    void Build(std::vector<const CBrepObj*> bodies);
    void Publish(std::shared_ptr<const DetailData> data);

    bool started_ = false;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    mutable std::mutex mutex_;
    std::shared_ptr<const DetailData> data_;
};

}  // namespace q8
