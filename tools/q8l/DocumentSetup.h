#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace q8 {

class CQ8OrviDoc;
class IPlatform;

// What the commands may put over a loaded scene: a material library instead
// of the scene's own, and an environment file.
struct DocumentSources {
    std::string library;
    std::string environment;

    // Takes "--library FILE" or "--env FILE" at args[i] (advancing i past the
    // value); false when args[i] is neither.
    bool Parse(const std::vector<std::string>& args, std::size_t& i);
};

// Attaches the named library (which must load) or else the scene's own when
// it is there, then reads the environment. The document is connected to its
// drawer (through its view or ReadScene). False with a one-line reason in
// `error` when either is refused.
bool PrepareDocument(CQ8OrviDoc& doc, IPlatform& platform, const DocumentSources& sources, bool warnMissing,
                     std::string& error);

}  // namespace q8
