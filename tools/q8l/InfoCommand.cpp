// SPDX-License-Identifier: MIT
#include "InfoCommand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "DocumentSetup.h"
#include "app/CQ8OrviDoc.h"
#include "materials/COrviMaterial.h"
#include "platform/TextEncoding.h"
#include "render/CFeDrawer.h"
#include "scene/CBrepObj.h"
#include "scene/SceneObjects.h"

namespace q8 {

namespace {

// Keys stay in the order they are written.
using Json = nlohmann::ordered_json;

// File names come as the system gives them; one that is not UTF-8 is taken
// for CP1251, the encoding of names copied from the scenes' home system.
std::string NameText(const std::string& name) {
    return IsValidUtf8(name) ? name : Cp1251ToUtf8(name);
}

// Whole values are written without a fraction ("2", not "2.0"), minus zero
// keeping its sign; values that are not finite become null when dumped.
Json Number(double value) {
    // For example, 2.0 becomes the integer 2, and 2.5 stays a double. -0.0 stays a double so that
    // its sign survives. 1e300 is whole but lies beyond 2^53, the limit within which every whole
    // double is exact, so it stays a double. NaN and infinities fail `isfinite`.
    const bool minusZero = value == 0 && std::signbit(value);
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 0x1p53 && !minusZero)
        return static_cast<std::int64_t>(value);
    return value;
}

// Passes each element of any range of arithmetic values through Number, keeping their order, so
// whole values print as integers.
template <class Range>
Json Numbers(const Range& values) {
    Json array = Json::array();
    for (const auto v : values) array.push_back(Number(static_cast<double>(v)));
    return array;
}

Json Point(const Point3d& p) {
    return Numbers(std::array{p.x, p.y, p.z});
}

// Takes the header bytes up to the first zero byte, or all of them when there is none, and decodes
// them from CP1251.
std::string Signature(const SceneHeader& header) {
    const auto& b = header.bytes;
    const auto* end = static_cast<const uint8_t*>(std::memchr(b.data(), 0, b.size()));
    return Cp1251ToUtf8(
        {reinterpret_cast<const char*>(b.data()), end ? static_cast<std::size_t>(end - b.data()) : b.size()});
}

// Writes kStampSize bytes from kStampOffset as two lowercase hex digits each. The 3-byte buffer
// holds the two digits and snprintf's terminator.
std::string Stamp(const SceneHeader& header) {
    std::string hex;
    char buf[3];
    for (std::size_t i = 0; i < SceneHeader::kStampSize; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", header.bytes[SceneHeader::kStampOffset + i]);
        hex += buf;
    }
    return hex;
}

// Each axis takes the minimum and maximum of the two corners, so corners stored in either order
// give a proper box. For example, x values 2 and 0 give a min of 0 and a max of 2.
void AddExtents(Json& json, const SceneExtents& ext) {
    const Point3d a = ext.corner(0), b = ext.corner(1);
    json["extents"] = {{"min", Point({std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)})},
                       {"max", Point({std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)})},
                       {"scale", Number(ext.scale())},
                       {"view_angle_tangent", Number(ext.viewAngleTangent())}};
    json["camera"] = {{"eye", Point(ext.eye())},
                      {"target", Point(ext.target())},
                      {"up", Point(ext.up())},
                      {"mode", ext.mode()},
                      {"pivot", ext.pivot()},
                      {"angle_step", ext.angleStep()},
                      {"linear_step", Number(ext.linearStep())}};
}

// Writes only the first lampCount lamps, with colours and positions as number arrays.
void AddOptions(Json& json, const SceneData& doc) {
    const SceneOptions& o = doc.options;
    json["options"] = {{"background", o.background()},
                       {"ambient", Numbers(std::array{doc.ambient[0], doc.ambient[1], doc.ambient[2]})},
                       {"display_mode", o.displayMode()},
                       {"display_filter", o.displayFilter()},
                       {"render_flags", o.renderFlags()},
                       {"lamp_count", o.lampCount()}};
    Json lamps = Json::array();
    for (int i = 0; i < o.lampCount(); ++i) {
        const COpenGLLamp& lamp = doc.lamps[static_cast<std::size_t>(i)];
        lamps.push_back(
            {{"on", lamp.IsOn()},
             {"cutoff", lamp.Cutoff()},
             {"colour", Numbers(std::array{lamp.Colour()[0], lamp.Colour()[1], lamp.Colour()[2]})},
             {"diffuse", Number(lamp.Diffuse())},
             {"specular", Number(lamp.Specular())},
             {"position", Numbers(lamp.Position())},
             {"target", Numbers(lamp.Target())},
             {"size", Number(lamp.Size())},
             {"range", Number(lamp.AttenuationRange())}});
    }
    json["lamps"] = std::move(lamps);
}

// Recurses through groups. Brep objects add their triangle count, and text objects add their text
// decoded from CP1251. Other kinds carry only the id, kind, hidden flag and material.
Json Children(const CZovNode& group) {
    Json children = Json::array();
    for (const auto& child : group.Children()) {
        const NodeRecord& r = child.group ? child.group->Record() : child.object->Record();
        Json item = {{"id", r.id}, {"kind", child.kind}, {"hidden", r.hidden()}, {"material", r.material}};
        if (child.group)
            item["children"] = Children(*child.group);
        else if (child.kind == kKindBrep)
            item["triangles"] = static_cast<const CBrepObj&>(*child.object).TriangleCount();
        else if (child.kind == kKindText)
            item["text"] = Cp1251ToUtf8(static_cast<const CTextObj&>(*child.object).Text());
        children.push_back(std::move(item));
    }
    return children;
}

}  // namespace

// The root is written with kind 0 and its children below it. The attached library is null when
// none is attached.
std::string SceneInfoJson(const CQ8OrviDoc& doc, const CFeDrawer& drawer) {
    Json json = {{"file", NameText(doc.PathName())},
                 {"header", {{"signature", Signature(doc.header)}, {"stamp", Stamp(doc.header)}}}};
    AddExtents(json, doc.extents);
    AddOptions(json, doc);
    json["library"] = Cp1251ToUtf8(doc.materialLibraryName);
    json["attached_library"] =
        doc.Library() != nullptr ? Json(NameText(doc.Library()->IndexFileName())) : Json(nullptr);
    json["background_picture"] = Cp1251ToUtf8(doc.backgroundPictureName);
    json["object_count"] = doc.objectCount;
    json["triangles"] = drawer.Root().TotalTriangles();
    json["tree"] = {{"id", drawer.Root().Record().id}, {"kind", 0}, {"children", Children(drawer.Root())}};
    // A byte that is not UTF-8 becomes U+FFFD, so the output is always valid JSON.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The arguments are shared so the parser can fill them before the returned closure opens the scene
// and prints one line of JSON.
CommandRun AddInfoCommand(CLI::App& command) {
    auto arguments = std::make_shared<SceneArguments>();
    arguments->AddOptions(command);
    return [arguments] {
        HeadlessDocument document;
        if (!document.Open(*arguments)) return 1;
        std::cout << SceneInfoJson(document.doc, document.drawer) << '\n';
        return 0;
    };
}

}  // namespace q8
