// SPDX-License-Identifier: MIT
#pragma once

#include <QTabWidget>

namespace q8 {

class CBkgFormWidget;
class CMoveFormWidget;

// The side panel of a scene window, in the first pane of its splitter: the
// movement form as the first page and the fill panel, which the fill panel
// command shows and hides, as the second. Tabs sit at the bottom.
class CTabViewWidget : public QTabWidget {
    Q_OBJECT
  public:
    static constexpr const char* kMoveTab = "Движение";
    static constexpr const char* kFillTab = "Заливка";

    // Takes both pages as children; the fill panel starts hidden.
    CTabViewWidget(CMoveFormWidget* form, CBkgFormWidget* fillPanel, QWidget* parent = nullptr);

    // 25 average characters of the panel's font, or what the pages need.
    int PreferredWidth() const;
    QSize sizeHint() const override;

    // The form's first update again (after an environment file was read).
    void Refresh();

    bool FillPanelShown() const;
    void ShowFillPanel(bool show);
    void ToggleFillPanel() { ShowFillPanel(!FillPanelShown()); }

  private:
    CMoveFormWidget* form_;
    CBkgFormWidget* fillPanel_;
};

}  // namespace q8
