// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/ForeignModel.h"
#include "formats/WrlNodes.h"

namespace q8 {

// Parses a VRML 97 file into the nodes the reader keeps: the statements at
// the top, in file order. Unknown nodes and fields, PROTO, EXTERNPROTO and
// ROUTE statements are passed over. Texture urls are resolved against
// `folder`. Nesting, nodes and vertices are held to `limits`; on failure
// `why` is one of WrlReasons.h.
bool ParseWrl(std::span<const uint8_t> bytes, const std::string& folder, const ForeignLimits& limits,
              std::vector<WrlNodePtr>& roots, std::string& why);

}  // namespace q8
