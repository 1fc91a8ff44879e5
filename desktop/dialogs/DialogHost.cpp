// SPDX-License-Identifier: MIT
#include "DialogHost.h"

#include <QColorDialog>

#include "CFrustumDlgWidget.h"
#include "CListWallDlgWidget.h"
#include "CNavigateDlgWidget.h"
#include "CStoreVpDlgWidget.h"
#include "DialogCommon.h"
#include "LibraryPreviews.h"
#include "materials/COrviMaterial.h"
#include "navigation/CNavigateDlg.h"

namespace q8 {

bool RunViewpointDialog(QWidget* parent, CStoreVpDlg& dialog) {
    // The widget lives on the stack for the modal exec and is destroyed when it returns.
    CStoreVpDlgWidget widget(dialog, parent);
    PlaceAtCursor(&widget);
    return widget.exec() == QDialog::Accepted;
}

bool RunSectorDialog(QWidget* parent, CFrustumDlg& dialog) {
    // Without PlaceAtCursor this dialog takes Qt's default placement.
    CFrustumDlgWidget widget(dialog, parent);
    return widget.exec() == QDialog::Accepted;
}

namespace {
// Shared by both vector dialogs; the caller builds the model for either the camera or a lamp.
bool RunNavigateDialog(QWidget* parent, CNavigateDlg& model) {
    CNavigateDlgWidget widget(model, parent);
    PlaceAtCursor(&widget);
    return widget.exec() == QDialog::Accepted;
}
}  // namespace

bool RunViewVectorDialog(QWidget* parent, SceneData& document, const std::vector<_GAB_OBJ>& boxes) {
    CNavigateDlg model(document, boxes);
    return RunNavigateDialog(parent, model);
}

bool RunLampVectorDialog(QWidget* parent, SceneData& document, int lamp) {
    CNavigateDlg model(document, lamp);
    return RunNavigateDialog(parent, model);
}

std::optional<int32_t> ChooseFillColour(QWidget* parent, int32_t initial) {
    const QColor colour = QColorDialog::getColor(FromColourValue(initial), parent, Text("Цвет"));
    // An invalid colour is what the colour dialog returns on cancel.
    if (!colour.isValid()) return std::nullopt;
    return ToColourValue(colour);
}

// When Open fails it has already told the user why; otherwise the result is true however the
// dialog was closed.
bool RunLibraryDialog(QWidget* parent, IPlatform& platform, const std::string& path) {
    LibraryPreviews library(platform);
    if (!library.Open(path)) return false;
    CListWallDlgWidget widget(library, parent);
    widget.exec();
    return true;
}

bool RunLibraryDialog(QWidget* parent, IPlatform& platform, const COrviMaterial& library) {
    // Only the index file name is used, so the dialog opens its own copy of the library from that
    // path.
    return RunLibraryDialog(parent, platform, library.IndexFileName());
}

}  // namespace q8
