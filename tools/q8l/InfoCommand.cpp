// SPDX-License-Identifier: MIT
#include "InfoCommand.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>

#include "DocumentSetup.h"
#include "JsonWriter.h"
#include "app/CQ8OrviDoc.h"
#include "materials/COrviMaterial.h"
#include "platform/TextEncoding.h"
#include "render/CFeDrawer.h"
#include "scene/CBrepObj.h"
#include "scene/SceneObjects.h"

namespace q8 {

namespace {

// File names come as the system gives them; one that is not UTF-8 is taken
// for CP1251, the encoding of names copied from the scenes' home system.
std::string NameText(const std::string& name) {
    return IsValidUtf8(name) ? name : Cp1251ToUtf8(name);
}

void WritePoint(JsonWriter& json, const Point3d& p) {
    json.array(std::array{p.x, p.y, p.z});
}

std::string Signature(const SceneHeader& header) {
    const auto& b = header.bytes;
    const auto* end = static_cast<const uint8_t*>(std::memchr(b.data(), 0, b.size()));
    return Cp1251ToUtf8(
        {reinterpret_cast<const char*>(b.data()), end ? static_cast<std::size_t>(end - b.data()) : b.size()});
}

std::string Stamp(const SceneHeader& header) {
    std::string hex;
    char buf[3];
    for (std::size_t i = 0; i < SceneHeader::kStampSize; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", header.bytes[SceneHeader::kStampOffset + i]);
        hex += buf;
    }
    return hex;
}

void WriteExtents(JsonWriter& json, const SceneExtents& ext) {
    const Point3d a = ext.corner(0), b = ext.corner(1);
    json.key("extents").beginObject();
    json.key("min");
    WritePoint(json, {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)});
    json.key("max");
    WritePoint(json, {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)});
    json.key("scale").value(ext.scale());
    json.key("view_angle_tangent").value(ext.viewAngleTangent());
    json.endObject();

    json.key("camera").beginObject();
    json.key("eye");
    WritePoint(json, ext.eye());
    json.key("target");
    WritePoint(json, ext.target());
    json.key("up");
    WritePoint(json, ext.up());
    json.key("mode").value(ext.mode());
    json.key("pivot").value(ext.pivot());
    json.key("angle_step").value(ext.angleStep());
    json.key("linear_step").value(ext.linearStep());
    json.endObject();
}

void WriteOptions(JsonWriter& json, const SceneData& doc) {
    const SceneOptions& o = doc.options;
    json.key("options").beginObject();
    json.key("background").value(o.background());
    json.key("ambient").array(std::array{doc.ambient[0], doc.ambient[1], doc.ambient[2]});
    json.key("display_mode").value(o.displayMode());
    json.key("display_filter").value(o.displayFilter());
    json.key("render_flags").value(o.renderFlags());
    json.key("lamp_count").value(o.lampCount());
    json.endObject();

    json.key("lamps").beginArray();
    for (int i = 0; i < o.lampCount(); ++i) {
        const COpenGLLamp& lamp = doc.lamps[static_cast<std::size_t>(i)];
        json.beginObject();
        json.key("on").value(lamp.IsOn());
        json.key("cutoff").value(lamp.Cutoff());
        json.key("colour").array(std::array{lamp.Colour()[0], lamp.Colour()[1], lamp.Colour()[2]});
        json.key("diffuse").value(lamp.Diffuse());
        json.key("specular").value(lamp.Specular());
        json.key("position").array(lamp.Position());
        json.key("target").array(lamp.Target());
        json.key("size").value(static_cast<double>(lamp.Size()));
        json.key("range").value(lamp.AttenuationRange());
        json.endObject();
    }
    json.endArray();
}

void WriteChildren(JsonWriter& json, const CZovNode& group) {
    json.key("children").beginArray();
    for (const auto& child : group.Children()) {
        const NodeRecord& r = child.group ? child.group->Record() : child.object->Record();
        json.beginObject();
        json.key("id").value(r.id);
        json.key("kind").value(child.kind);
        json.key("hidden").value(r.hidden());
        json.key("material").value(r.material);
        if (child.group)
            WriteChildren(json, *child.group);
        else if (child.kind == kKindBrep)
            json.key("triangles").value(static_cast<const CBrepObj&>(*child.object).TriangleCount());
        else if (child.kind == kKindText)
            json.key("text").value(Cp1251ToUtf8(static_cast<const CTextObj&>(*child.object).Text()));
        json.endObject();
    }
    json.endArray();
}

}  // namespace

std::string SceneInfoJson(const CQ8OrviDoc& doc, const CFeDrawer& drawer) {
    JsonWriter json;
    json.beginObject();
    json.key("file").value(NameText(doc.PathName()));
    json.key("header").beginObject();
    json.key("signature").value(Signature(doc.header));
    json.key("stamp").value(Stamp(doc.header));
    json.endObject();
    WriteExtents(json, doc.extents);
    WriteOptions(json, doc);
    json.key("library").value(Cp1251ToUtf8(doc.materialLibraryName));
    json.key("attached_library");
    if (doc.Library() != nullptr)
        json.value(NameText(doc.Library()->IndexFileName()));
    else
        json.null();
    json.key("background_picture").value(Cp1251ToUtf8(doc.backgroundPictureName));
    json.key("object_count").value(doc.objectCount);
    json.key("triangles").value(drawer.Root().TotalTriangles());
    json.key("tree").beginObject();
    json.key("id").value(drawer.Root().Record().id);
    json.key("kind").value(0);
    WriteChildren(json, drawer.Root());
    json.endObject();
    json.endObject();
    return json.str();
}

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
