// SPDX-License-Identifier: MIT
#include "SceneDrawing.h"

#include <iostream>

#include "PngWriter.h"
#include "platform/EglSurface.h"
#include "platform/FileBytes.h"
#include "scene/SceneReader.h"
#include "view/CQ8OrviView.h"

namespace q8 {

namespace {

bool DrawScene(const DrawingRequest& request, RgbaImage& image, std::string& error) {
    HeadlessPlatform platform;
    const PreferSettings settings = PreferSettings::Read(platform);
    const bool warnMissing = !request.untrusted && settings.wMat != 0;
    ProgramValues values;
    CQ8OrviDoc doc;
    doc.ConfineToSceneFolder(request.untrusted);
    const bool foreign = CQ8OrviDoc::IsForeignModelFile(request.scene);
    FileBytes file;
    if (!foreign && !ReadSceneFile(request.scene, file)) {
        error = "Ошибка в " + request.scene + " (0)!";
        return false;
    }
    EglSurface surface(request.width, request.height);
    CQ8OrviView view(doc, platform, settings);
    doc.Connect(platform, values, &view, warnMissing);
    SceneSource source(file.bytes());
    doc.SetPathName(request.scene);
    const int shown = foreign
                          ? view.InitScene(doc.ForeignSceneLoader(), &surface, request.width, request.height)
                          : view.InitScene(source, 1, &surface, request.width, request.height);
    if (!shown) {
        if (view.SceneReadFailed()) error = doc.LoadErrorMessage();
        return false;
    }
    file = {};  // the scene holds what it needs; the bytes would only add to the peak
    if (!PrepareDocument(doc, platform, request.sources, warnMissing, error)) return false;
    if (request.placeView) request.placeView(view);
    view.Paint();
    image = surface.Image();
    return true;
}

}  // namespace

int DrawSceneAsPng(const DrawingRequest& request, const std::string& output) {
    RgbaImage image;
    std::string error;
    if (!DrawScene(request, image, error)) {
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
