// SPDX-License-Identifier: MIT
#include "photo/PhotoJob.h"

#include <new>
#include <system_error>

#include "photo/PhotoTracer.h"

namespace q8 {

// Starts the worker at once, so tracing begins on construction. If no thread can be had, the job
// is born finished with an error, and Stop later finds nothing to join.
PhotoJob::PhotoJob(std::shared_ptr<const PhotoScene> scene, int passes) : wanted_(passes) {
    try {
        worker_ = std::thread(&PhotoJob::Run, this, std::move(scene));
    } catch (const std::system_error&) {
        error_ = "no thread for the photo";
        running_ = false;
    }
}

PhotoJob::~PhotoJob() {
    Stop();
}

// Raising stop_ makes the tracer's build monitor and render loops return early. Joining then
// guarantees that the worker no longer touches this object, which is why the destructor calls it.
void PhotoJob::Stop() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    running_ = false;
}

// A failed allocation ends the job with a message instead of escaping the thread. running_ drops
// after the trace either way.
void PhotoJob::Run(std::shared_ptr<const PhotoScene> scene) {
    try {
        Trace(std::move(scene));
    } catch (const std::bad_alloc&) {
        const std::lock_guard lock(mutex_);
        error_ = "no memory for the photo";
    }
    running_ = false;
}

// A tracer that failed because of a stop is not reported as an error. Each finished pass is
// converted outside the lock and published under it.
void PhotoJob::Trace(std::shared_ptr<const PhotoScene> scene) {
    PhotoTracer tracer(std::move(scene), 0, &stop_);
    if (!tracer.Ready() && !stop_) {
        const std::lock_guard lock(mutex_);
        error_ = tracer.Error();
    }
    while (tracer.Ready() && tracer.Passes() < wanted_ && tracer.RenderPass(stop_)) {
        RgbaImage picture = tracer.Image();
        const std::lock_guard lock(mutex_);
        picture_ = std::move(picture);
        changed_ = true;
        done_ = tracer.Passes();
    }
}

// Hands out each new picture once; later calls return false until another pass finishes.
bool PhotoJob::TakePicture(RgbaImage& picture) {
    const std::lock_guard lock(mutex_);
    if (!changed_) return false;
    picture = picture_;
    changed_ = false;
    return true;
}

std::string PhotoJob::Error() const {
    const std::lock_guard lock(mutex_);
    return error_;
}

}  // namespace q8
