// SPDX-License-Identifier: MIT
#include "Usage.h"

#include <array>

namespace q8 {

namespace {

// One command's help text: the synopsis and summary may hold newlines, which Synopsis and Usage
// indent.
struct CommandText {
    std::string_view name;
    std::string_view synopsis;  // continuation lines start with a newline
    std::string_view summary;
};

// Usage lists the commands in this order, and CommandUsage looks one up by name.
constexpr std::array kCommands{
    CommandText{"info", "SCENE.q8l [--library FILE.iml] [--env FILE.env]",
                "print the scene as JSON, after attaching the library and reading the environment"},
    CommandText{"render",
                "SCENE.q8l -o OUT.png [--size WxH] [--library FILE.iml] [--env FILE.env]\n"
                "    [--viewpoints FILE.lvp --viewpoint N | --standard-view K] [--photo [--samples N]]",
                "render the first frame the viewer shows as a PNG (default size 1024x768), or with --photo\n"
                "its ray-traced photo with shadows (N samples a pixel, default 32)"},
    CommandText{"env", "SCENE.q8l -o OUT.env [--library FILE.iml] [--env FILE.env]",
                "write the scene's environment file (after reading the given one)"},
    CommandText{
        "export",
        "SCENE.q8l -o OUT.glb|.gltf|.stl|.obj|.ply [--library FILE.iml] [--env FILE.env]\n"
        "    [--viewpoints FILE.lvp] [--unit mm|cm|m|in]",
        "write the visible bodies in the output's format; glTF adds lamps and cameras (unit: default mm)"},
    CommandText{
        "thumbnail", "SCENE.q8l OUT.png [--size N]",
        "a square thumbnail (N from 8 to 1024, default 256); reads nothing outside the scene's folder"},
};

// Seven spaces, the width of "usage: ", so that continuation lines line up under the first.
constexpr std::string_view kIndent = "       ";

// The synopsis with its continuation lines indented under the command.
std::string Synopsis(const CommandText& c) {
    // For example, render's synopsis has one newline, so its second line starts with these seven
    // spaces plus its own four, under the options of the first line.
    std::string text = "q8l " + std::string(c.name) + " ";
    for (const char ch : c.synopsis) {
        text += ch;
        if (ch == '\n') text += kIndent;
    }
    return text + "\n";
}

}  // namespace

std::string Usage() {
    std::string text;
    for (const CommandText& c : kCommands) {
        // Only the first command gets the "usage: " prefix; the rest start at the same column with
        // spaces.
        text += text.empty() ? "usage: " : std::string(kIndent);
        text += Synopsis(c);
        text += std::string(kIndent) + "    ";
        // Summary lines sit four spaces deeper than the synopsis, and each newline in a summary
        // keeps that depth.
        for (const char ch : c.summary)
            text += ch == '\n' ? "\n" + std::string(kIndent) + "    " : std::string(1, ch);
        text += "\n";
    }
    return text +
           "--library replaces the scene's own library; --env is read over the scene.\n"
           "An environment file the viewer would ignore is an error (exit 1).\n"
           "Bad options exit with 2.\n";
}

std::string CommandUsage(std::string_view command) {
    for (const CommandText& c : kCommands)
        if (c.name == command) return "usage: " + Synopsis(c);
    // An unknown name falls back to the full usage.
    return Usage();
}

}  // namespace q8
