// SPDX-License-Identifier: MIT
#pragma once

#include <QTextBrowser>

class QHelpEngineCore;

namespace q8 {

// A text browser that reads its pages and pictures from a help file.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    HelpBrowser(QHelpEngineCore& engine, QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    QHelpEngineCore& engine_;
};

}  // namespace q8
