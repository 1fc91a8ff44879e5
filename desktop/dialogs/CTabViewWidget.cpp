// SPDX-License-Identifier: MIT
#include "CTabViewWidget.h"

#include <QFontMetrics>
#include <QTabBar>
#include <algorithm>

#include "CBkgFormWidget.h"
#include "CMoveFormWidget.h"
#include "DialogCommon.h"

namespace q8 {

// Only the form is added as a tab here; the fill panel is just reparented and hidden until
// ShowFillPanel(true) adds it.
CTabViewWidget::CTabViewWidget(CMoveFormWidget* form, CBkgFormWidget* fillPanel, QWidget* parent)
    : QTabWidget(parent), form_(form), fillPanel_(fillPanel) {
    setTabPosition(QTabWidget::South);
    setAccessibleName(Text(kMoveTab));
    addTab(form_, ProjectIcon("view-dimetric"), Text(kMoveTab));
    fillPanel_->setParent(this);
    fillPanel_->hide();
    setCurrentIndex(0);
}

int CTabViewWidget::PreferredWidth() const {
    // Never so narrow that the pages' texts are cut.
    return std::max({30, QFontMetrics(font()).averageCharWidth() * 100 / 4, minimumSizeHint().width()});
}

QSize CTabViewWidget::sizeHint() const {
    return {PreferredWidth(), QTabWidget::sizeHint().height()};
}

void CTabViewWidget::Refresh() {
    form_->Refresh();
}

bool CTabViewWidget::FillPanelShown() const {
    // indexOf gives -1 when the panel is not a tab.
    return indexOf(fillPanel_) >= 0;
}

void CTabViewWidget::ShowFillPanel(bool show) {
    // The early return keeps the panel from being added twice or removed while absent.
    if (show == FillPanelShown()) return;
    if (show) {
        // addTab returns the new index, which is made current so the panel opens in front.
        setCurrentIndex(addTab(fillPanel_, Text(kFillTab)));
        fillPanel_->Refresh();
    } else {
        removeTab(indexOf(fillPanel_));
        // removeTab leaves the widget alive as a child of this widget, so it is hidden explicitly.
        fillPanel_->hide();
    }
}

}  // namespace q8
