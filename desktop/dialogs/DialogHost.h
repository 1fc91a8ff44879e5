// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace q8 {

class CFrustumDlg;
class COrviMaterial;
class CStoreVpDlg;
class IPlatform;
struct SceneData;
struct _GAB_OBJ;

// What the application calls to show the dialogs over the core's models.

// "Вид": the viewpoint list of a view; true when the user chose a row.
bool RunViewpointDialog(QWidget* parent, CStoreVpDlg& dialog);
// "Параметры сектора обзора камеры"; true for OK or "Исходное".
bool RunSectorDialog(QWidget* parent, CFrustumDlg& dialog);
// "Вектор зрения" over the camera of `document`, showing `boxes`; true when
// eye and target were committed.
bool RunViewVectorDialog(QWidget* parent, SceneData& document, const std::vector<_GAB_OBJ>& boxes);
// The same dialog placing lamp `lamp` of `document` (help "Koordlamp.htm").
bool RunLampVectorDialog(QWidget* parent, SceneData& document, int lamp);
// A colour for a fill, for IPlatform::ChooseColour.
std::optional<int32_t> ChooseFillColour(QWidget* parent, int32_t initial);
// The library dialog (a browser with previews) over the library at `path`,
// the attached one or another; false when the library does not load.
bool RunLibraryDialog(QWidget* parent, IPlatform& platform, const std::string& path);
// The same over a loaded library, for IPlatform::RunMaterialListDialog.
bool RunLibraryDialog(QWidget* parent, IPlatform& platform, const COrviMaterial& library);

// F1 in any of these windows calls the handler with the help topic, such as
// "Savesc.htm"; without a handler F1 does nothing.
using HelpHandler = std::function<void(const QString& topic)>;
void SetHelpHandler(HelpHandler handler);
const HelpHandler& GetHelpHandler();

}  // namespace q8
