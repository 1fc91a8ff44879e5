#include "RenderCommand.h"

#include <charconv>
#include <iostream>

#include "PngWriter.h"
#include "app/CQ8OrviDoc.h"
#include "app/PreferSettings.h"
#include "navigation/CRRotator.h"
#include "platform/EglSurface.h"
#include "platform/FileBytes.h"
#include "platform/HeadlessPlatform.h"
#include "render/COpenGL.h"

namespace q8 {

namespace {

struct RenderOptions {
    std::string scene;
    std::string output;
    int width = 1024;
    int height = 768;
};

constexpr int kMaxSide = 16384;

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [p1, e1] = std::from_chars(begin, begin + x, width);
    auto [p2, e2] = std::from_chars(begin + x + 1, end, height);
    return e1 == std::errc{} && e2 == std::errc{} && p1 == begin + x && p2 == end && width > 0 && height > 0 &&
           width <= kMaxSide && height <= kMaxSide;
}

bool ParseOptions(const std::vector<std::string>& args, RenderOptions& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o" && i + 1 < args.size()) {
            o.output = args[++i];
        } else if (a == "--size" && i + 1 < args.size()) {
            if (!ParseSize(args[++i], o.width, o.height)) return false;
        } else if (!a.empty() && a[0] != '-' && o.scene.empty()) {
            o.scene = a;
        } else {
            return false;
        }
    }
    return !o.scene.empty() && !o.output.empty();
}

}  // namespace

int RunRender(const std::vector<std::string>& args) {
    RenderOptions o;
    if (!ParseOptions(args, o)) {
        std::cerr << "usage: q8l render SCENE.q8l -o OUT.png [--size WxH]\n";
        return 2;
    }
    HeadlessPlatform platform;
    const PreferSettings settings = PreferSettings::Read(platform);
    CQ8OrviDoc doc;
    FileBytes file;
    if (!ReadWholeFile(o.scene, file)) {
        std::cerr << "Ошибка в " << o.scene << " (0)!\n";
        return 1;
    }
    EglSurface surface(o.width, o.height);
    COpenGL gl(platform, settings);
    SceneSource source(file.bytes());
    if (!gl.Create(source, &surface, &doc)) {
        if (gl.HasContext()) std::cerr << "Ошибка в " << o.scene << " (" << doc.lastRecordId << ")!\n";
        return 1;
    }
    // As a view does when it opens a scene: size, camera, then the first paint.
    gl.Resize(o.width, o.height, true);
    CRRotator rotator;
    rotator.SetCamera(&doc);
    rotator.Apply();
    doc.extents.setUp({0, 0, 1});
    gl.SetRotator(&rotator);
    gl.DrawFrame(true);
    if (!WritePng(o.output, surface.Image())) {
        std::cerr << "cannot write " << o.output << '\n';
        return 1;
    }
    return 0;
}

}  // namespace q8
