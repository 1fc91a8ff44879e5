// SPDX-License-Identifier: MIT
#include "formats/WrlParser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "formats/WrlReasons.h"
#include "formats/WrlTokenizer.h"

namespace q8 {

namespace {

using Kind = WrlTokenizer::Kind;

// How a grouping node keeps its children: Switch and LOD become groups of
// their choice.
enum class Choice { kAll, kSwitch, kLod };

// The kind a node becomes and which of its children it keeps.
struct NodeType {
    WrlKind kind;
    Choice choice = Choice::kAll;
};

// The type of a node named `name`; none for nodes passed over.
std::optional<NodeType> TypeOf(std::string_view name) {
    // Several VRML grouping nodes all become plain groups; their own fields fall through to
    // SkipValue.
    static const struct {
        std::string_view name;
        NodeType type;
    } kTypes[] = {
        {"Group", {WrlKind::Group}},
        {"Anchor", {WrlKind::Group}},
        {"Billboard", {WrlKind::Group}},
        {"Collision", {WrlKind::Group}},
        {"Switch", {WrlKind::Group, Choice::kSwitch}},
        {"LOD", {WrlKind::Group, Choice::kLod}},
        {"Transform", {WrlKind::Transform}},
        {"Shape", {WrlKind::Shape}},
        {"Appearance", {WrlKind::Appearance}},
        {"Material", {WrlKind::Material}},
        {"ImageTexture", {WrlKind::ImageTexture}},
        {"IndexedFaceSet", {WrlKind::IndexedFaceSet}},
        {"Box", {WrlKind::Box}},
        {"Coordinate", {WrlKind::Coordinate}},
        {"Normal", {WrlKind::Normal}},
        {"Color", {WrlKind::Color}},
        {"TextureCoordinate", {WrlKind::TextureCoordinate}},
    };
    // A linear search; unlisted names give nullopt and their nodes are skipped whole.
    for (const auto& t : kTypes)
        if (t.name == name) return t.type;
    return std::nullopt;
}

// A texture url as a local file: absolute, or made so against the folder;
// empty for urls of the network.
std::string LocalPath(std::string url, const std::string& folder) {
    constexpr std::string_view kFileScheme = "file://";
    if (url.starts_with(kFileScheme)) {
        url.erase(0, kFileScheme.size());
    } else {
        const std::size_t colon = url.find(':');
        const std::size_t slash = url.find_first_of("/\\");
        if (colon != std::string::npos && colon > 1 && colon < slash) return {};  // http:, https:, urn:...
    }
    if (url.empty()) return {};
    std::replace(url.begin(), url.end(), '\\', '/');  // paths written on Windows
    std::filesystem::path path(url);
    // "tex/a.png" with folder "/m" gives "/m/tex/a.png"; lexically_normal also folds "." and ".."
    // parts.
    if (path.is_relative()) path = std::filesystem::path(folder) / path;
    return path.lexically_normal().string();
}

class Parser {
  public:
    // folder is held by reference, so it must outlive the parser. A triangle needs three indices
    // and a -1, so index lists get four per triangle plus four: maxTriangles 1000 allows 4004;
    // limits too large to multiply saturate at SIZE_MAX.
    Parser(std::span<const uint8_t> bytes, const std::string& folder, const ForeignLimits& limits)
        : tokens_(bytes), folder_(folder), limits_(limits) {
        // Index lists are held to what the triangle limit could use.
        maxIndices_ = limits.maxTriangles > (SIZE_MAX - 4) / 4 ? SIZE_MAX : limits.maxTriangles * 4 + 4;
    }

    // Reads the header line, then statements until End, stopping at the first failure; the reason
    // is then in why().
    bool Run(std::vector<WrlNodePtr>& roots) {
        if (!Header()) return false;
        while (tokens_.Peek() != Kind::End)
            if (!Statement(roots)) return false;
        return true;
    }

    const char* why() const { return why_; }

  private:
    bool Fail(const char* reason) {
        // Only the first reason is kept, so the outer calls that fail in turn do not overwrite the
        // cause.
        if (why_ == nullptr) why_ = reason;
        return false;
    }
    // Something other than what the syntax asks for stands next.
    bool Unexpected() { return Fail(tokens_.Peek() == Kind::End ? kWrlTruncated : kWrlSyntax); }

    bool Header() {
        const std::string_view line = tokens_.TakeLine();
        // Only the UTF-8 VRML 2.0 header is accepted; version 1 and any other version get reasons
        // of their own.
        if (line.starts_with("#VRML V2.0 utf8")) return true;
        if (line.starts_with("#VRML V1.0")) return Fail(kWrlVersion1);
        if (line.starts_with("#VRML ")) return Fail(kWrlOtherVersion);
        return Fail(kWrlBadHeader);
    }

    bool Word(std::string_view& word) {
        if (tokens_.Peek() != Kind::Word) return Unexpected();
        word = tokens_.Take();
        return true;
    }

    // A DEF or USE name; some writers start names with a digit, which VRML
    // forbids but costs nothing to accept.
    bool Name(std::string_view& name) {
        // A name starting with a digit comes from the tokenizer as a Number.
        if (tokens_.Peek() == Kind::Number) {
            name = tokens_.Take();
            return true;
        }
        return Word(name);
    }

    bool Expect(Kind kind) {
        if (tokens_.Peek() != kind) return Unexpected();
        tokens_.Take();
        return true;
    }

    // A statement of a file or of a list of nodes; a node kept goes to `out`.
    bool Statement(std::vector<WrlNodePtr>& out) {
        std::string_view word;
        if (!Word(word)) return false;
        // PROTO, EXTERNPROTO and ROUTE define nothing the reader uses, so they are passed over.
        if (IsSkippedStatement(word)) return SkipStatement(word);
        WrlNodePtr node;
        if (!NodeAfter(word, node)) return false;
        // NULL and skipped nodes give a null pointer, which is not added.
        if (node) out.push_back(std::move(node));
        return true;
    }

    static bool IsSkippedStatement(std::string_view word) {
        return word == "PROTO" || word == "EXTERNPROTO" || word == "ROUTE";
    }

    // The rest of a PROTO, EXTERNPROTO or ROUTE statement.
    bool SkipStatement(std::string_view first) {
        std::string_view word;
        // A ROUTE is three words, from.event TO to.event, each event reaching here as one word.
        if (first == "ROUTE") return Word(word) && Word(word) && Word(word);  // from.event TO to.event
        // PROTO and EXTERNPROTO: a name and a bracketed interface; PROTO then has a body in
        // braces, EXTERNPROTO a url string or list. Names inside are not recorded.
        if (!Word(word) || !SkipBlock(Kind::OpenBracket, false)) return false;
        if (first == "PROTO") return SkipBlock(Kind::OpenBrace, false);
        return tokens_.Peek() == Kind::OpenBracket ? SkipBlock(Kind::OpenBracket, false) : SkipString();
    }

    // A node, DEF, USE or NULL whose first word has been read.
    bool NodeAfter(std::string_view word, WrlNodePtr& node) {
        node.reset();
        if (word == "NULL") return true;
        if (word == "USE") {
            if (!Name(word)) return false;
            // USE shares the node pointer, so one node can stand in several places; a USE of a
            // skipped node yields null.
            const auto found = defs_.find(std::string(word));
            // The name must be defined earlier; a USE inside its own DEF fails, as the name is
            // stored only after the node is read.
            if (found == defs_.end()) return Fail(kWrlUnknownName);
            node = found->second;
            return true;
        }
        std::string name;
        if (word == "DEF") {
            if (!Name(word)) return false;
            name = word;
            if (!Word(word)) return false;
        }
        if (!Node(TypeOf(word), name, node)) return false;
        // A later DEF of the same name replaces the earlier one for the USEs that follow it.
        if (!name.empty()) defs_[name] = node;  // null for a node passed over
        return true;
    }

    bool Node(const std::optional<NodeType>& type, const std::string& name, WrlNodePtr& out) {
        // Unknown node types are skipped whole, with their DEF names inside recorded as null.
        if (!type) return SkipBlock(Kind::OpenBrace, true);
        if (!Expect(Kind::OpenBrace)) return false;
        // Each kept node counts against maxNodes and its nesting against maxNodeDepth; a failure
        // ends the parse, so depth_ needs no restoring.
        if (++nodes_ > limits_.maxNodes) return Fail(kWrlTooManyNodes);
        if (++depth_ > limits_.maxNodeDepth) return Fail(kWrlTooDeep);
        auto node = std::make_shared<WrlNode>();
        node->kind = type->kind;
        node->name = name;
        // Fields may come in any order, so whichChoice is remembered here and applied after the
        // closing brace.
        int32_t whichChoice = -1;
        for (;;) {
            if (tokens_.Peek() == Kind::CloseBrace) break;
            std::string_view field;
            if (!Word(field)) return false;
            if (IsSkippedStatement(field)) {
                if (!SkipStatement(field)) return false;
            } else if (!Field(*node, field, whichChoice)) {
                return false;
            }
        }
        tokens_.Take();
        --depth_;
        if (type->choice == Choice::kSwitch) {
            std::vector<WrlNodePtr> choice;
            // A whichChoice of -1 or beyond the children leaves the Switch empty; whichChoice 1
            // with three children keeps only the second.
            if (whichChoice >= 0 && static_cast<std::size_t>(whichChoice) < node->children.size())
                choice.push_back(node->children[whichChoice]);
            node->children = std::move(choice);
        } else if (type->choice == Choice::kLod && node->children.size() > 1) {
            // An LOD keeps only its first level, the most detailed one in VRML.
            node->children.resize(1);
        }
        out = std::move(node);
        return true;
    }

    bool Field(WrlNode& node, std::string_view field, int32_t& whichChoice) {
        switch (node.kind) {
            case WrlKind::Group:
            case WrlKind::Transform:
                // choice and level hold the children of Switch and LOD; all of them go to
                // children.
                if (field == "children" || field == "choice" || field == "level") return Nodes(node.children);
                if (field == "whichChoice") return Int(whichChoice);
                // Plain groups have no transform fields, so the rest is skipped.
                if (node.kind != WrlKind::Transform) break;
                if (field == "translation") return Floats(node.transform.translation);
                if (field == "rotation") return Floats(node.transform.rotation);
                if (field == "scale") return Floats(node.transform.scale);
                if (field == "scaleOrientation") return Floats(node.transform.scaleOrientation);
                if (field == "center") return Floats(node.transform.center);
                break;
            case WrlKind::Shape:
                if (field == "appearance") return OneNode(node.links[kAppearanceLink]);
                if (field == "geometry") return OneNode(node.links[kGeometryLink]);
                break;
            case WrlKind::Appearance:
                if (field == "material") return OneNode(node.links[kMaterialLink]);
                if (field == "texture") return OneNode(node.links[kTextureLink]);
                break;
            case WrlKind::Material:
                if (field == "diffuseColor") return Floats(node.material.diffuse);
                if (field == "emissiveColor") return Floats(node.material.emissive);
                if (field == "transparency") return Float(node.material.transparency);
                break;
            case WrlKind::ImageTexture:
                if (field == "url") return Url(node.texturePath);
                break;
            case WrlKind::IndexedFaceSet:
                return FaceSetField(node, field);
            case WrlKind::Box:
                if (field == "size") return Floats(node.boxSize);
                break;
            case WrlKind::Coordinate:
                // All Coordinate point lists share vertices_, one budget against maxVertices; the
                // other lists are limited each on its own.
                if (field == "point") return FloatList(node.values, 3, vertices_);
                break;
            case WrlKind::Normal:
                if (field == "vector") return FloatList(node.values, 3);
                break;
            case WrlKind::Color:
                if (field == "color") return FloatList(node.values, 3);
                break;
            case WrlKind::TextureCoordinate:
                if (field == "point") return FloatList(node.values, 2);
                break;
        }
        // Fields the reader does not keep, and fields foreign to the node's kind, are skipped by
        // the shape of their value.
        return SkipValue();
    }

    bool FaceSetField(WrlNode& node, std::string_view field) {
        WrlFaceSet& faces = node.faces;
        if (field == "coord") return OneNode(node.links[kCoordLink]);
        if (field == "normal") return OneNode(node.links[kNormalLink]);
        if (field == "color") return OneNode(node.links[kColorLink]);
        if (field == "texCoord") return OneNode(node.links[kTexCoordLink]);
        if (field == "coordIndex") return IntList(faces.coordIndex);
        if (field == "normalIndex") return IntList(faces.normalIndex);
        if (field == "colorIndex") return IntList(faces.colorIndex);
        if (field == "texCoordIndex") return IntList(faces.texCoordIndex);
        if (field == "ccw") return Bool(faces.ccw);
        if (field == "solid") return Bool(faces.solid);
        if (field == "normalPerVertex") return Bool(faces.normalPerVertex);
        if (field == "colorPerVertex") return Bool(faces.colorPerVertex);
        if (field == "creaseAngle") return Float(faces.creaseAngle);
        return SkipValue();
    }

    // SFNode: a node, USE or NULL.
    bool OneNode(WrlNodePtr& node) {
        std::string_view word;
        // The value must start with a word: a node type, DEF, USE or NULL.
        return Word(word) && NodeAfter(word, node);
    }

    // MFNode: one node or a bracketed list of them.
    bool Nodes(std::vector<WrlNodePtr>& nodes) {
        // Without brackets, the value is a single node statement.
        if (tokens_.Peek() != Kind::OpenBracket) return Statement(nodes);
        tokens_.Take();
        while (tokens_.Peek() != Kind::CloseBracket)
            if (!Statement(nodes)) return false;
        tokens_.Take();
        return true;
    }

    bool Float(float& value) {
        if (tokens_.Peek() != Kind::Number) return Unexpected();
        // Infinite and NaN values are refused, so the geometry built later stays finite.
        if (!tokens_.TakeFloat(value) || !std::isfinite(value)) return Fail(kWrlBadNumber);
        return true;
    }

    template <std::size_t N>
    bool Floats(std::array<float, N>& values) {
        for (float& value : values)
            if (!Float(value)) return false;
        return true;
    }

    bool Int(int32_t& value) {
        if (tokens_.Peek() != Kind::Number) return Unexpected();
        if (!tokens_.TakeInt(value)) return Fail(kWrlBadNumber);
        return true;
    }

    bool Bool(bool& value) {
        std::string_view word;
        if (!Word(word)) return false;
        // Only the upper-case words TRUE and FALSE are accepted.
        if (word != "TRUE" && word != "FALSE") return Fail(kWrlSyntax);
        value = word == "TRUE";
        return true;
    }

    // MFFloat-like lists of tuples of `width` numbers, at most
    // limits_.maxVertices tuples counting those already in `used`.
    bool FloatList(std::vector<float>& values, std::size_t width, std::size_t& used) {
        values.clear();
        const bool list = tokens_.Peek() == Kind::OpenBracket;
        if (list) tokens_.Take();
        // The room left is computed so it cannot underflow when used already exceeds the limit.
        const std::size_t room = limits_.maxVertices - std::min(used, limits_.maxVertices);
        // Without brackets exactly width numbers are read, as for a single value; with them,
        // numbers until the closing bracket.
        for (std::size_t i = 0; list ? tokens_.Peek() == Kind::Number : i < width; ++i) {
            float value = 0;
            if (!Float(value)) return false;
            values.push_back(value);
            // Checked after each number, so an oversized list fails before all of it is stored.
            if (values.size() / width > room) return Fail(kWrlTooManyVertices);
        }
        if (list && !Expect(Kind::CloseBracket)) return false;
        // A list whose length is not a multiple of width, such as 7 numbers of width 3, is a
        // syntax error.
        if (values.size() % width != 0) return Fail(kWrlSyntax);
        used += values.size() / width;
        return true;
    }

    bool FloatList(std::vector<float>& values, std::size_t width) {
        std::size_t used = 0;
        return FloatList(values, width, used);
    }

    bool IntList(std::vector<int32_t>& values) {
        values.clear();
        if (tokens_.Peek() != Kind::OpenBracket) {
            // An unbracketed value is a single number.
            values.resize(1);
            return Int(values[0]);
        }
        tokens_.Take();
        while (tokens_.Peek() == Kind::Number) {
            int32_t value = 0;
            if (!Int(value)) return false;
            // Past maxIndices_ the list could never fit the triangle limit, so it fails as too
            // many triangles.
            if (values.size() >= maxIndices_) return Fail(kWrlTooManyTriangles);
            values.push_back(value);
        }
        return Expect(Kind::CloseBracket);
    }

    bool SkipString() {
        std::string ignored;
        if (tokens_.Peek() != Kind::String) return Unexpected();
        // Fails when the string has no closing quote.
        return tokens_.TakeString(ignored) || Fail(kWrlOpenString);
    }

    // The texture: the first url that names a local file.
    bool Url(std::string& path) {
        std::vector<std::string> urls;
        const bool list = tokens_.Peek() == Kind::OpenBracket;
        if (list) tokens_.Take();
        do {
            if (tokens_.Peek() != Kind::String) return Unexpected();
            urls.emplace_back();
            if (!tokens_.TakeString(urls.back())) return Fail(kWrlOpenString);
        } while (list && tokens_.Peek() == Kind::String);
        if (list && !Expect(Kind::CloseBracket)) return false;
        path.clear();
        // The first url that LocalPath turns into a non-empty path is kept; network urls give
        // empty and are passed over, and none leaves the path empty.
        for (std::string& url : urls)
            if (path.empty()) path = LocalPath(std::move(url), folder_);
        return true;
    }

    // The value of a field the reader does not keep.
    bool SkipValue() {
        switch (tokens_.Peek()) {
            case Kind::OpenBracket:
                return SkipBlock(Kind::OpenBracket, true);
            case Kind::String:
                return SkipString();
            case Kind::Number:
                while (tokens_.Peek() == Kind::Number) tokens_.Take();
                return true;
            case Kind::Word:
                break;
            default:
                return Unexpected();
        }
        std::string_view word = tokens_.Take();
        if (word == "TRUE" || word == "FALSE" || word == "NULL") return true;
        // IS appears inside PROTO bodies and is followed by a field name.
        if (word == "USE" || word == "IS") return Name(word);
        std::string name;
        if (word == "DEF") {
            if (!Name(word)) return false;
            name = word;
            if (!Word(word)) return false;
        }
        // A word not followed by a brace is a plain value such as an enumerated word.
        if (tokens_.Peek() != Kind::OpenBrace) return true;  // a word as a value
        WrlNodePtr node;
        // Node values of unknown fields are still read as nodes, so DEF names defined in them can
        // be used later.
        if (!Node(TypeOf(word), name, node)) return false;
        if (!name.empty()) defs_[name] = node;
        return true;
    }

    // A bracketed block with whatever it holds. Names defined inside are
    // remembered as nodes passed over, so that a later USE of them is no
    // error; a PROTO's names stay inside it.
    bool SkipBlock(Kind open, bool keepNames) {
        if (tokens_.Peek() != open) return Unexpected();
        // level counts open brackets and braces alike; the block ends when it returns to zero.
        int level = 0;
        do {
            switch (tokens_.Peek()) {
                case Kind::End:
                    return Fail(kWrlTruncated);
                case Kind::OpenBrace:
                case Kind::OpenBracket:
                    // Nesting in skipped blocks counts toward the same depth limit as the kept
                    // nodes around them.
                    if (depth_ + ++level > limits_.maxNodeDepth) return Fail(kWrlTooDeep);
                    tokens_.Take();
                    break;
                case Kind::CloseBrace:
                case Kind::CloseBracket:
                    --level;
                    tokens_.Take();
                    break;
                // Strings are taken as a unit, so braces inside them do not change the level.
                case Kind::String:
                    if (!SkipString()) return false;
                    break;
                case Kind::Word:
                    // A DEF name inside is recorded as null, so a later USE of it gives nothing
                    // instead of failing.
                    if (tokens_.Take() == "DEF" && keepNames &&
                        (tokens_.Peek() == Kind::Word || tokens_.Peek() == Kind::Number))
                        defs_[std::string(tokens_.Take())] = nullptr;
                    break;
                case Kind::Number:
                    tokens_.Take();
                    break;
            }
        } while (level > 0);
        return true;
    }

    WrlTokenizer tokens_;
    const std::string& folder_;
    const ForeignLimits& limits_;
    std::size_t maxIndices_ = 0;
    // DEF names seen so far, null for nodes passed over.
    std::unordered_map<std::string, WrlNodePtr> defs_;
    std::size_t nodes_ = 0;
    // Point tuples read so far over all Coordinate nodes.
    std::size_t vertices_ = 0;
    // Current nesting of kept nodes, also the base for depth inside skipped blocks.
    int depth_ = 0;
    // The first failure reason; null while none.
    const char* why_ = nullptr;
};

}  // namespace

bool ParseWrl(std::span<const uint8_t> bytes, const std::string& folder, const ForeignLimits& limits,
              std::vector<WrlNodePtr>& roots, std::string& why) {
    constexpr uint8_t kBom[] = {0xEF, 0xBB, 0xBF};
    // The UTF-8 byte order mark is dropped, since the header check needs "#VRML" at the first
    // byte.
    if (bytes.size() >= 3 && std::equal(kBom, kBom + 3, bytes.begin())) bytes = bytes.subspan(3);
    Parser parser(bytes, folder, limits);
    roots.clear();
    if (parser.Run(roots)) return true;
    why = parser.why();
    // Roots are cleared on failure, so callers never see a partial scene.
    roots.clear();
    return false;
}

}  // namespace q8
