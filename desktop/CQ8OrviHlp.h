// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QString>
#include <memory>

class QHelpEngineCore;
class QObject;
class QTextBrowser;
class QWidget;

namespace q8 {

// Where a program in `programFolder` finds its help file `fileName`: beside
// it, as in a build tree, else in ../share/q8orvi, where an install into any
// prefix puts it. Neither holding it: the path beside the program.
QString FindHelpFile(const QString& programFolder, const QString& fileName);

// Shows topics of the help file named like the program (Q8Orvi.qch, found
// by FindHelpFile) in a help window; a topic the file lacks falls back to
// its first page.
// Asked from a modal dialog, the window belongs to that dialog while it
// runs, so that it stays above it and takes input; it closes with the main
// window and never keeps the program running on its own.
class CQ8OrviHlp {
  public:
    // `helpFile` empty: the program's own name with the suffix "qch", found
    // by FindHelpFile.
    explicit CQ8OrviHlp(QString helpFile = {});
    ~CQ8OrviHlp();

    void ShowTopic(const QString& topic);
    // The help window closes when `mainWindow` is closed.
    void CloseWith(QWidget* mainWindow);

    // What the window shows now (empty before the first topic), and the window.
    QString CurrentTopic() const;
    QWidget* Window() const;

  private:
    bool Setup();
    // Makes the window belong to `owner` (none: a window of its own).
    void Attach(QWidget* owner);

    QString helpFile_;
    std::unique_ptr<QHelpEngineCore> engine_;
    QString namespace_;
    // Guarded: a dialog that owns the window for a while may take it along.
    QPointer<QWidget> window_;
    QTextBrowser* browser_ = nullptr;
    std::unique_ptr<QObject> ownerWatch_;
    std::unique_ptr<QObject> mainWatch_;
};

}  // namespace q8
