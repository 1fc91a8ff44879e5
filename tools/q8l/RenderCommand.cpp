// SPDX-License-Identifier: MIT
#include "RenderCommand.h"

#include <charconv>
#include <iostream>
#include <memory>

#include "SceneDrawing.h"
#include "navigation/VectorView.h"
#include "navigation/ViewpointFile.h"
#include "view/CQ8OrviView.h"

namespace q8 {

namespace {

// Filled during parsing by the options AddRenderCommand registers. A zero viewpoint or
// standardView and an empty viewpoints path each mean the option was not given.
struct RenderOptions {
    SceneArguments arguments;
    std::string output;
    int width = 1024;
    int height = 768;
    std::string viewpoints;  // a viewpoint file
    int viewpoint = 0;       // counted from 1, as the dialog labels its rows
    int standardView = 0;    // 1 ... 7
    bool photo = false;
    int samples = 0;  // of the photo; 0 for the default
};

// Samples a pixel of a photo by default: shadows and occlusion come out clean.
constexpr int kDefaultSamples = 32;
// The top of the --samples range; kDefaultSamples applies when --samples is absent.
constexpr int kMaxSamples = 65536;

constexpr int kMaxSide = 16384;

// Accepts only digits, 'x', digits, split at the first 'x'. from_chars takes no sign or space, and
// both parses must stop exactly at the split and at the end. "800x600" gives 800 and 600, while
// "800x", "x600", "0x10" and "800x600px" all fail.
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
    // o.viewpoint is at least 1 by its DecimalRange check, so only the upper end is tested here; N
    // selects list[N-1].
    if (o.viewpoint > static_cast<int>(list.size())) {
        error = o.viewpoints + " holds " + std::to_string(list.size()) + " viewpoints";
        return false;
    }
    out = list[static_cast<std::size_t>(o.viewpoint - 1)];
    return true;
}

int RunRender(const RenderOptions& o) {
    _VECTOR_VIEW viewpoint;
    std::string error;
    // The viewpoint file is read before the scene is opened, so a bad file or number fails at once
    // with exit 1.
    if (!o.viewpoints.empty() && !FindViewpoint(o, viewpoint, error)) {
        std::cerr << error << '\n';
        return 1;
    }
    // Runs inside DrawSceneAsPng while this frame is still alive, so capturing viewpoint by
    // reference holds. The option checks keep a stored viewpoint and a standard view from both
    // being set.
    const auto placeView = [&](CQ8OrviView& view) {
        if (!o.viewpoints.empty()) view.GoToViewpoint(viewpoint);
        if (o.standardView != 0) view.ShowStandardView(o.standardView);
    };
    // Without --photo, photoSamples stays 0 and the view's frame is painted; --photo alone gives
    // 32 samples.
    const DrawingRequest request{.scene = o.arguments.scene,
                                 .width = o.width,
                                 .height = o.height,
                                 .sources = o.arguments.sources,
                                 .untrusted = false,
                                 .placeView = placeView,
                                 .photoSamples = o.photo ? (o.samples > 0 ? o.samples : kDefaultSamples) : 0};
    return DrawSceneAsPng(request, o.output);
}

}  // namespace

CommandRun AddRenderCommand(CLI::App& command) {
    // Shared so that the option callbacks, which write into it while parsing, and the returned
    // closure, which runs afterwards, use one object that the closure keeps alive.
    auto o = std::make_shared<RenderOptions>();
    o->arguments.AddOptions(command);
    command.add_option("-o", o->output)->required()->check(NonEmpty());
    // This callback holds a reference into the shared options; a bad size throws a
    // ValidationError, which ParseCommandLine reports with exit 2.
    command.add_option_function<std::string>("--size", [&o = *o](const std::string& text) {
        if (!ParseSize(text, o.width, o.height))
            throw CLI::ValidationError(
                "--size", text + " is not WxH with each side from 1 to " + std::to_string(kMaxSide));
    });
    CLI::Option* viewpoints = command.add_option("--viewpoints", o->viewpoints)->check(NonEmpty());
    CLI::Option* viewpoint = command.add_option("--viewpoint", o->viewpoint)->check(DecimalRange(1, 1 << 30));
    // --viewpoints and --viewpoint are accepted only together, and --standard-view is refused
    // alongside either one.
    viewpoints->needs(viewpoint);
    viewpoint->needs(viewpoints);
    command.add_option("--standard-view", o->standardView)
        ->check(DecimalRange(1, 7))
        ->excludes(viewpoints)
        ->excludes(viewpoint);
    CLI::Option* photo = command.add_flag("--photo", o->photo);
    // --samples is accepted only when --photo is given.
    command.add_option("--samples", o->samples)->check(DecimalRange(1, kMaxSamples))->needs(photo);
    return [o] { return RunRender(*o); };
}

}  // namespace q8
