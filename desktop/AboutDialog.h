// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

namespace q8 {

class CQ8OrviHlp;

// "О приложении": the product and its version, when the program file was
// made, copyright, company, the licence and a link.
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    AboutDialog(CQ8OrviHlp& help, QWidget* parent = nullptr);
};

}  // namespace q8
