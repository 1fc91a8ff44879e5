// SPDX-License-Identifier: MIT
#include "view/FillCommands.h"

#include "materials/COrviMaterial.h"
#include "platform/Platform.h"
#include "render/CFeDrawer.h"
#include "scene/SceneData.h"

namespace q8 {

namespace {

// The object's record by id; groups and lamp symbols (negative names) are
// not objects a user fills or hides.
bool FindObject(const CFeDrawer& drawer, int id, NodeRecord& record) {
    // The record is cleared before the lookup, and a match must be kFound with exactly this id and
    // must not be a group.
    if (id < 0) return false;
    record = {};
    return drawer.Root().FindRecord(id, record) == kFound && record.id == id && record.kind != kKindGroup;
}

bool IsLibraryMaterial(const SceneData* document, int material) {
    // Material numbers count from 1 into the library index, so material 3 reads slot 2. Zero,
    // negative, out-of-range or empty-slot numbers are not library materials, and neither is
    // anything when there is no document or library.
    const COrviMaterial* library = document != nullptr ? document->materialLibrary : nullptr;
    return library != nullptr && material > 0 && material <= library->MaterialCount() &&
           !library->MaterialIndex()[static_cast<std::size_t>(material - 1)].isEmptySlot();
}

// Pushes the record as it is, then writes the changed copy.
void Change(CFeDrawer& drawer, BoundedStack<NodeRecord>& undo, const NodeRecord& before,
            const NodeRecord& after) {
    // The push comes before the write, so the stack holds the state before the change.
    undo.Push(before);
    drawer.WriteRecord(after);
}

// Pops the newest copy and puts back into the object, as it is now, the
// fields that `restore` names: the later changes of the other kind stay.
template <class Restore>
bool Undo(CFeDrawer& drawer, BoundedStack<NodeRecord>& undo, Restore restore) {
    NodeRecord saved;
    // An empty stack gives false. A popped copy whose object no longer exists is dropped but still
    // returns true, so loops that undo until false keep going.
    if (undo.Pop(saved) == 0) return false;
    NodeRecord current;
    if (!FindObject(drawer, saved.id, current)) return true;
    restore(current, saved);
    drawer.WriteRecord(current);
    return true;
}

}  // namespace

bool FillCommands::Command(int id, CFeDrawer& drawer) {
    // Tool commands only set the waiting action, which Picked performs on the next click. The undo
    // commands cancel any waiting tool first. Ids not handled here return false, so the caller
    // handles them.
    switch (id) {
        case kCmdHideObject:
            picking_ = PickAction::Hide;
            return true;
        case kCmdFillColour:
            picking_ = PickAction::FillColour;
            return true;
        case kCmdFillMaterial:
            picking_ = PickAction::FillMaterial;
            return true;
        case kCmdFillSample:
            picking_ = PickAction::FillSample;
            return true;
        case kCmdTakeSample:
            picking_ = PickAction::TakeSample;
            return true;
        case kCmdUndoFill:
            EndPicking();
            UndoFill(drawer);
            return true;
        case kCmdUndoHide:
            EndPicking();
            UndoHide(drawer);
            return true;
        default:
            return false;
    }
}

const char* FillCommands::Prompt(PickAction action) {
    switch (action) {
        case PickAction::Hide:
            return "Щёлкните объект, чтобы скрыть его. Esc — отмена";
        case PickAction::FillColour:
        case PickAction::FillMaterial:
        case PickAction::FillSample:
            return "Щёлкните объект, чтобы залить его. Esc — отмена";
        case PickAction::TakeSample:
            return "Щёлкните объект, чтобы взять его образец. Esc — отмена";
        case PickAction::None:
            break;
    }
    return "";
}

bool FillCommands::CommandEnabled(int id, CFeDrawer& drawer) {
    // Each undo command is enabled only while its own stack holds entries.
    if (id == kCmdUndoFill) return drawer.FillUndo().Count() > 0;
    if (id == kCmdUndoHide) return drawer.HideUndo().Count() > 0;
    return true;
}

bool FillCommands::Picked(int id, CFeDrawer& drawer, IPlatform& platform) {
    // The action is cleared before acting, so each tool serves one click. For a colour fill the
    // dialog starts at the held colour sample, or else at the object's colour, and the colour
    // chosen also becomes the sample. Taking a sample returns false because nothing in the scene
    // changed.
    const PickAction action = picking_;
    EndPicking();
    NodeRecord record;
    if (!FindObject(drawer, id, record)) return false;
    switch (action) {
        case PickAction::Hide:
            return Hide(drawer, id);
        case PickAction::FillColour: {
            const int32_t initial = sample_.kind == FillSample::Kind::Colour ? sample_.colour : record.colour;
            const auto chosen = platform.ChooseColour(initial);
            if (!chosen) return false;
            SetColour(*chosen);
            return FillColour(drawer, id, *chosen);
        }
        case PickAction::FillMaterial:
            // A material fill needs a held material sample.
            return sample_.kind == FillSample::Kind::Material && FillMaterial(drawer, id, sample_.material);
        case PickAction::FillSample:
            return Fill(drawer, id, sample_);
        case PickAction::TakeSample: {
            const FillSample taken = SampleOf(drawer, id);
            if (taken.kind != FillSample::Kind::None) sample_ = taken;
            return false;
        }
        case PickAction::None:
            break;
    }
    return false;
}

void FillCommands::SetColour(int32_t colour) {
    // Only the low 24 bits are kept: 0x12345678 becomes 0x345678.
    sample_ = {FillSample::Kind::Colour, colour & 0xFFFFFF, 0};
}

void FillCommands::SetMaterial(int material) {
    sample_ = {FillSample::Kind::Material, 0, material};
}

bool FillCommands::Hide(CFeDrawer& drawer, int id) {
    NodeRecord record;
    // An object already hidden is not pushed again, so each undo record stands for one real hide.
    if (!FindObject(drawer, id, record) || record.hidden()) return false;
    NodeRecord hidden = record;
    hidden.setHidden(true);
    Change(drawer, drawer.HideUndo(), record, hidden);
    return true;
}

bool FillCommands::FillColour(CFeDrawer& drawer, int id, int32_t colour) {
    NodeRecord record;
    if (!FindObject(drawer, id, record)) return false;
    NodeRecord filled = record;
    // The object's own colour shows only without a material.
    filled.colour = colour & 0xFFFFFF;
    filled.material = 0;
    Change(drawer, drawer.FillUndo(), record, filled);
    return true;
}

bool FillCommands::FillMaterial(CFeDrawer& drawer, int id, int material) {
    NodeRecord record;
    // Only B-rep bodies take a material, and only one that exists in the attached library.
    if (!FindObject(drawer, id, record) || record.kind != kKindBrep) return false;
    if (!IsLibraryMaterial(drawer.Document(), material)) return false;
    NodeRecord filled = record;
    filled.material = material;
    Change(drawer, drawer.FillUndo(), record, filled);
    return true;
}

bool FillCommands::Fill(CFeDrawer& drawer, int id, const FillSample& sample) {
    switch (sample.kind) {
        case FillSample::Kind::Colour:
            return FillColour(drawer, id, sample.colour);
        case FillSample::Kind::Material:
            return FillMaterial(drawer, id, sample.material);
        case FillSample::Kind::None:
            break;
    }
    return false;
}

bool FillCommands::UndoFill(CFeDrawer& drawer) {
    return Undo(drawer, drawer.FillUndo(), [](NodeRecord& current, const NodeRecord& saved) {
        current.colour = saved.colour;
        current.material = saved.material;
    });
}

bool FillCommands::UndoHide(CFeDrawer& drawer) {
    return Undo(drawer, drawer.HideUndo(),
                [](NodeRecord& current, const NodeRecord& saved) { current.setHidden(saved.hidden()); });
}

FillSample FillCommands::SampleOf(const CFeDrawer& drawer, int id) {
    NodeRecord record;
    if (!FindObject(drawer, id, record)) return {};
    // A B-rep whose material is in the library yields a material sample; anything else, including
    // a B-rep whose material is not in the library, yields its colour.
    if (record.kind == kKindBrep && IsLibraryMaterial(drawer.Document(), record.material))
        return {FillSample::Kind::Material, 0, record.material};
    return {FillSample::Kind::Colour, record.colour & 0xFFFFFF, 0};
}

}  // namespace q8
