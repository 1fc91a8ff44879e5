// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

#include "QtPlatform.h"
#include "app/ProgramValues.h"
#include "platform/PreferSettings.h"

namespace q8 {

class CMainFrame;
class CQ8OrviHlp;

// The program: its settings and shared values, the main frame, the open,
// help and About commands and the recent-file list.
class CQ8OrviApp : public QObject {
    Q_OBJECT
  public:
    CQ8OrviApp();
    ~CQ8OrviApp() override;

    // Start-up with the program's arguments (the program itself first, then
    // scenes); false when scenes were named and none of them could be opened,
    // after their messages.
    bool InitInstance(const QStringList& arguments);

    CMainFrame& MainFrame() { return *mainFrame_; }
    QtPlatform& Platform() { return platform_; }
    const PreferSettings& Settings() const { return settings_; }
    ProgramValues& Values() { return values_; }
    CQ8OrviHlp& Help() { return *help_; }
    QStringList RecentFiles() const;

    bool OpenDocumentFile(const QString& path);
    void OnFileOpen();
    void OnAppAbout();
    void OnHelp();

  private:
    void AddRecentFile(const QString& path);
    void WriteRecentFiles(const QStringList& paths);

    QtPlatform platform_;
    PreferSettings settings_;
    ProgramValues values_;
    // The row of the open dialog's type list chosen last, counted from 1.
    int openFilterRow_ = 1;
    std::unique_ptr<CQ8OrviHlp> help_;
    std::unique_ptr<CMainFrame> mainFrame_;
};

}  // namespace q8
