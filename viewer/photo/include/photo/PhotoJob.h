// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "photo/PhotoScene.h"
#include "platform/GlSurface.h"

namespace q8 {

// A photo made on threads of its own while the program goes on: pass after
// pass until the wanted number, each leaving a better picture to take.
// Stopping (or destroying the job) ends the work at once and joins the threads.
class PhotoJob {
  public:
    PhotoJob(std::shared_ptr<const PhotoScene> scene, int passes);
    ~PhotoJob();
    PhotoJob(const PhotoJob&) = delete;
    PhotoJob& operator=(const PhotoJob&) = delete;

    void Stop();
    // True until the wanted passes are done, the job was stopped or it failed.
    bool Running() const { return running_.load(); }
    int PassesDone() const { return done_.load(); }
    int PassesWanted() const { return wanted_; }
    // The picture of the passes so far, when it changed since the last call.
    bool TakePicture(RgbaImage& picture);
    // Why the job failed, or empty.
    std::string Error() const;

  private:
    void Run(std::shared_ptr<const PhotoScene> scene);
    void Trace(std::shared_ptr<const PhotoScene> scene);

    int wanted_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{true};
    std::atomic<int> done_{0};
    mutable std::mutex mutex_;
    RgbaImage picture_;
    bool changed_ = false;
    std::string error_;
    std::thread worker_;
};

}  // namespace q8
