// SPDX-License-Identifier: MIT
#include "SceneDrawing.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <iostream>

#include "formats/PngEncode.h"
#include "photo/PhotoTracer.h"
#include "platform/EglSurface.h"
#include "view/CQ8OrviView.h"

namespace q8 {

namespace {

// The exit code of an interrupted photo: 128 plus SIGINT's number 2, the usual shell convention.
constexpr int kInterrupted = 130;

// Set only by the SIGINT handler and never cleared. DrawSceneAsPng reads it after a failure to
// tell an interruption from an error.
std::atomic<bool> interrupted{false};

extern "C" void Interrupt(int) {
    interrupted = true;
}

// Makes the photo pass by pass; false when interrupted (nothing is kept) or failing.
bool TracePhoto(CQ8OrviView& view, int width, int height, int samples, RgbaImage& image, std::string& error) {
    std::shared_ptr<const PhotoScene> scene = view.TakePhotoScene(width, height);
    if (!scene) {
        error = "photo: no memory for a copy of the scene";
        return false;
    }
    PhotoTracer tracer(std::move(scene));
    if (!tracer.Ready()) {
        error = "photo: " + tracer.Error();
        return false;
    }
    // The pass counter is redrawn in place with \r only when standard error is a terminal.
    const bool progress = isatty(STDERR_FILENO) != 0;
    struct sigaction action {};
    struct sigaction previous {};
    action.sa_handler = Interrupt;
    sigemptyset(&action.sa_mask);
    // Ctrl-C is caught only while the passes run, and the previous handler is restored afterwards.
    // The loop stops at the sample count, or when RenderPass returns false.
    sigaction(SIGINT, &action, &previous);
    while (tracer.Passes() < samples && tracer.RenderPass(interrupted)) {
        if (progress) std::cerr << "\rphoto: " << tracer.Passes() << '/' << samples << std::flush;
    }
    sigaction(SIGINT, &previous, nullptr);
    if (progress) std::cerr << '\n';
    // An interrupt leaves error empty; fewer passes than asked without an interrupt is reported as
    // the tracer's error.
    if (interrupted) return false;
    if (tracer.Passes() < samples) {
        error = "photo: " + tracer.Error();
        return false;
    }
    image = tracer.Image();
    return true;
}

bool DrawScene(const DrawingRequest& request, RgbaImage& image, std::string& error) {
    HeadlessPlatform platform;
    const PreferSettings settings = PreferSettings::Read(platform);
    // Missing materials are warned about only for a trusted scene whose settings have wMat
    // nonzero.
    const bool warnMissing = !request.untrusted && settings.wMat != 0;
    ProgramValues values;
    CQ8OrviDoc doc;
    doc.ConfineToSceneFolder(request.untrusted);
    // The surface and view exist before the scene opens, because OpenScene is given the surface
    // and the requested size.
    EglSurface surface(request.width, request.height);
    CQ8OrviView view(doc, platform, settings);
    doc.Connect(platform, values, &view, warnMissing);
    if (const SceneOpenResult result = doc.OpenScene(request.scene, &surface, request.width, request.height);
        result != SceneOpenResult::Ok) {
        error = doc.OpenFailureMessage(result);
        return false;
    }
    if (!PrepareDocument(doc, platform, request.sources, warnMissing, error)) return false;
    // The view is moved only after the document is prepared. With photoSamples the tracer takes
    // the placed view; otherwise one Paint fills the surface.
    if (request.placeView) request.placeView(view);
    if (request.photoSamples > 0)
        return TracePhoto(view, request.width, request.height, request.photoSamples, image, error);
    view.Paint();
    image = surface.Image();
    return true;
}

}  // namespace

int DrawSceneAsPng(const DrawingRequest& request, const std::string& output) {
    RgbaImage image;
    std::string error;
    if (!DrawScene(request, image, error)) {
        // This is checked before the error text, which is empty after an interrupt; no PNG is
        // written then.
        if (interrupted) {
            std::cerr << "interrupted: " << output << " not written\n";
            return kInterrupted;
        }
        if (!error.empty()) std::cerr << error << '\n';
        return 1;
    }
    if (!WritePng(output, image)) {
        std::cerr << "cannot write " << output << '\n';
        return 1;
    }
    return 0;
}

}  // namespace q8
