// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace q8 {

class CFeDrawer;
class IPlatform;

// Commands of the fill panel and of the "Заливка" menu.
enum FillCommandId : int {
    kCmdFillColour = 32784,    // "Цвет"
    kCmdFillMaterial = 32785,  // "Материал"
    kCmdFillSample = 32788,    // "Образец"
    kCmdUndoFill = 32790,      // "Отмена заливки"
    kCmdTakeSample = 32793,    // "Получение образца"
    kCmdFillPanel = 32798,     // "Панель заливки"
    kCmdHideObject = 32810,    // "Скрыть"
    kCmdUndoHide = 32811,      // "Отмена скрытия"
};

// What the next click on an object does.
enum class PickAction { None, Hide, FillColour, FillMaterial, FillSample, TakeSample };

// What a fill puts on an object: a colour of its own (Windows colour value)
// or a material of the attached library (1-based number).
struct FillSample {
    enum class Kind { None, Colour, Material };
    Kind kind = Kind::None;
    int32_t colour = 0;
    int material = 0;
    bool operator==(const FillSample&) const = default;
};

// Filling, sampling and hiding objects of the open scene. The changes live
// in the records of the drawer's tree only (the scene file is never
// written); every fill and hide first pushes the record as it was onto the
// drawer's fill-undo or hide-undo stack. A fill changes the colour and the
// material, a hide the hidden bit, and each undo puts back only what its own
// kind of change took, so fills and hides undo in any order.
class FillCommands {
  public:
    // A fill, sample or hide command starts picking: the next click on an
    // object carries it out. The two undo commands act at once. False for a
    // command that is not one of these.
    bool Command(int id, CFeDrawer& drawer);
    // The undo commands are enabled while their stack holds a record.
    static bool CommandEnabled(int id, CFeDrawer& drawer);
    PickAction Picking() const { return picking_; }
    void EndPicking() { picking_ = PickAction::None; }
    // What the status bar tells the user while `action` waits for its
    // click; empty for none.
    static const char* Prompt(PickAction action);

    // The click while picking hit object `id` (a selection name, -1 for
    // none): carries out the pending action and ends picking. True when a
    // record changed. A colour fill asks the user for the colour.
    bool Picked(int id, CFeDrawer& drawer, IPlatform& platform);

    // The current sample, which the fill panel shows and sets.
    const FillSample& Sample() const { return sample_; }
    void SetColour(int32_t colour);
    void SetMaterial(int material);

    // The operations on one record by id; false (nothing pushed) when the
    // id names no object or the change cannot apply.
    static bool Hide(CFeDrawer& drawer, int id);
    static bool FillColour(CFeDrawer& drawer, int id, int32_t colour);
    // Only bodies take materials, and only numbers of the attached library.
    static bool FillMaterial(CFeDrawer& drawer, int id, int material);
    static bool Fill(CFeDrawer& drawer, int id, const FillSample& sample);
    // Undo the newest fill or hide; false when its stack is empty.
    static bool UndoFill(CFeDrawer& drawer);
    static bool UndoHide(CFeDrawer& drawer);
    // The object's material when it has a bound one, else its colour.
    static FillSample SampleOf(const CFeDrawer& drawer, int id);

  private:
    PickAction picking_ = PickAction::None;
    FillSample sample_;
};

}  // namespace q8
