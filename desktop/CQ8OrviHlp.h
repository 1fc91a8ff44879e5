#pragma once

#include <QString>
#include <memory>

class QHelpEngineCore;
class QTextBrowser;
class QWidget;

namespace q8 {

// Shows topics of the help file named like the program (Q8Orvi.qch beside
// it) in a help window; a topic the file lacks falls back to its first page.
class CQ8OrviHlp {
  public:
    // `helpFile` empty: the program's own path with the suffix "qch".
    explicit CQ8OrviHlp(QString helpFile = {});
    ~CQ8OrviHlp();

    void ShowTopic(const QString& topic);

    // What the window shows now (empty before the first topic), and the window.
    QString CurrentTopic() const;
    QWidget* Window() const;

  private:
    bool Setup();

    QString helpFile_;
    std::unique_ptr<QHelpEngineCore> engine_;
    QString namespace_;
    std::unique_ptr<QWidget> window_;
    QTextBrowser* browser_ = nullptr;
};

}  // namespace q8
