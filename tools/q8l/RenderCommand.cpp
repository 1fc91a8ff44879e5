// SPDX-License-Identifier: MIT
#include "RenderCommand.h"

#include <charconv>
#include <iostream>

#include "SceneDrawing.h"
#include "Usage.h"
#include "navigation/VectorView.h"
#include "navigation/ViewpointFile.h"
#include "view/CQ8OrviView.h"

namespace q8 {

namespace {

struct RenderOptions {
    std::string scene;
    std::string output;
    int width = 1024;
    int height = 768;
    DocumentSources sources;
    std::string viewpoints;  // a viewpoint file
    int viewpoint = 0;       // counted from 1, as the dialog labels its rows
    int standardView = 0;    // 1 ... 7
    bool photo = false;
    int samples = 0;  // of the photo; 0 for the default
};

// Samples a pixel of a photo by default: shadows and occlusion come out clean.
constexpr int kDefaultSamples = 32;
constexpr int kMaxSamples = 65536;

constexpr int kMaxSide = 16384;

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [p1, e1] = std::from_chars(begin, begin + x, width);
    auto [p2, e2] = std::from_chars(begin + x + 1, end, height);
    return e1 == std::errc{} && e2 == std::errc{} && p1 == begin + x && p2 == end && width > 0 &&
           height > 0 && width <= kMaxSide && height <= kMaxSide;
}

bool ParseInt(const std::string& text, int low, int high, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value >= low && value <= high;
}

bool ParseOptions(const std::vector<std::string>& args, RenderOptions& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (o.sources.Parse(args, i)) {
            continue;
        } else if (a == "-o" && hasValue) {
            o.output = args[++i];
        } else if (a == "--size" && hasValue) {
            if (!ParseSize(args[++i], o.width, o.height)) return false;
        } else if (a == "--viewpoints" && hasValue) {
            o.viewpoints = args[++i];
        } else if (a == "--viewpoint" && hasValue) {
            if (!ParseInt(args[++i], 1, 1 << 30, o.viewpoint)) return false;
        } else if (a == "--photo") {
            o.photo = true;
        } else if (a == "--samples" && hasValue) {
            if (!ParseInt(args[++i], 1, kMaxSamples, o.samples)) return false;
        } else if (a == "--standard-view" && hasValue) {
            if (!ParseInt(args[++i], 1, 7, o.standardView)) return false;
        } else if (!a.empty() && a[0] != '-' && o.scene.empty()) {
            o.scene = a;
        } else {
            return false;
        }
    }
    const bool viewpointGiven = !o.viewpoints.empty() || o.viewpoint != 0;
    const bool viewpointComplete = !o.viewpoints.empty() && o.viewpoint != 0;
    return !o.scene.empty() && !o.output.empty() && (!viewpointGiven || viewpointComplete) &&
           !(viewpointGiven && o.standardView != 0) && (o.photo || o.samples == 0);
}

// The stored viewpoint the options name, or a message why there is none.
bool FindViewpoint(const RenderOptions& o, _VECTOR_VIEW& out, std::string& error) {
    ViewpointList list;
    switch (ReadViewpointFile(o.viewpoints, list)) {
        case ViewpointFileResult::CannotOpen:
            error = "cannot read " + o.viewpoints;
            return false;
        case ViewpointFileResult::BadFormat:
            error = "Неверныйй формат файла векторов!";
            return false;
        case ViewpointFileResult::Ok:
            break;
    }
    if (o.viewpoint > static_cast<int>(list.size())) {
        error = o.viewpoints + " holds " + std::to_string(list.size()) + " viewpoints";
        return false;
    }
    out = list[static_cast<std::size_t>(o.viewpoint - 1)];
    return true;
}

}  // namespace

int RunRender(const std::vector<std::string>& args) {
    RenderOptions o;
    if (!ParseOptions(args, o)) {
        std::cerr << CommandUsage("render");
        return 2;
    }
    _VECTOR_VIEW viewpoint;
    std::string error;
    if (!o.viewpoints.empty() && !FindViewpoint(o, viewpoint, error)) {
        std::cerr << error << '\n';
        return 1;
    }
    const auto placeView = [&](CQ8OrviView& view) {
        if (!o.viewpoints.empty()) view.GoToViewpoint(viewpoint);
        if (o.standardView != 0) view.ShowStandardView(o.standardView);
    };
    const DrawingRequest request{.scene = o.scene,
                                 .width = o.width,
                                 .height = o.height,
                                 .sources = o.sources,
                                 .untrusted = false,
                                 .placeView = placeView,
                                 .photoSamples = o.photo ? (o.samples > 0 ? o.samples : kDefaultSamples) : 0};
    return DrawSceneAsPng(request, o.output);
}

}  // namespace q8
