// SPDX-License-Identifier: MIT
#pragma once

namespace q8 {

// How setting up a view's context on its surface ended: the step that failed.
enum class ContextResult {
    Ok,
    PaletteDisplay,
    ChoosePixelFormat,
    SetPixelFormat,
    CreateContext,
    MakeCurrent
};
// The user's message for a context that could not be set up; empty for Ok.
const char* ContextResultText(ContextResult result);

}  // namespace q8
