// SPDX-License-Identifier: MIT
#include "QtArguments.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace q8 {

namespace {

// The user has chosen when any argument is a platform or visual option. Otherwise an unset or
// empty QT_QPA_PLATFORM counts as X11, and a set one counts only when it starts with "xcb", so
// "wayland" or "offscreen" skip the X probe.
bool RunsOnX11(const std::vector<char*>& arguments) {
    for (const char* argument : arguments) {
        const std::string_view a(argument);
        if (a == "-platform" || a == "--platform" || a == "-visual" || a == "--visual") return false;
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform == nullptr || *platform == '\0' || std::string_view(platform).starts_with("xcb");
}

// Screens are walked in setup order and counted from 0; a number past the last screen gives null.
const xcb_screen_t* ScreenNumbered(xcb_connection_t* connection, int number) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; it.rem > 0; ++i, xcb_screen_next(&it))
        if (i == number) return it.data;
    return nullptr;
}

// Only visuals at the root depth are looked at. The first gray-scale one wins, returned as its
// decimal id; an empty string means the screen has none.
std::string GrayVisual(const xcb_screen_t& screen) {
    for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(&screen); d.rem > 0;
         xcb_depth_next(&d)) {
        if (d.data->depth != screen.root_depth) continue;
        for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem > 0;
             xcb_visualtype_next(&v))
            if (v.data->_class == XCB_VISUAL_CLASS_GRAY_SCALE) return std::to_string(v.data->visual_id);
    }
    return {};
}

std::string GrayVisualOfEightBitScreen() {
    int number = 0;
    // xcb_connect hands back a connection object even when it fails, so the error is checked
    // before use and disconnect runs in every case.
    xcb_connection_t* connection = xcb_connect(nullptr, &number);
    std::string visual;
    if (xcb_connection_has_error(connection) == 0) {
        const xcb_screen_t* screen = ScreenNumbered(connection, number);
        // A screen deeper than 8 bits keeps the visual empty, so no option is added.
        if (screen != nullptr && screen->root_depth <= 8) visual = GrayVisual(*screen);
    }
    xcb_disconnect(connection);
    return visual;
}

}  // namespace

QtArguments::QtArguments(int argc, char* argv[]) : values_(argv, argv + argc) {
    // The inserted pointers point into visualOption_ and visual_, members of this object, which is
    // why copying is deleted.
    if (RunsOnX11(values_)) visual_ = GrayVisualOfEightBitScreen();
    // The option goes right after argv[0] so the program name stays first; an empty argv gets
    // nothing.
    if (!visual_.empty() && !values_.empty())
        values_.insert(values_.begin() + 1, {visualOption_, visual_.data()});
    // The count leaves out the null pointer appended next, which argv-style arrays end with.
    count_ = static_cast<int>(values_.size());
    values_.push_back(nullptr);
}

}  // namespace q8
