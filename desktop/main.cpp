// SPDX-License-Identifier: MIT
#include <QApplication>

#include "CQ8OrviApp.h"
#include "CommandLine.h"
#include "QtArguments.h"
#include "platform/FrameLog.h"

int main(int argc, char* argv[]) {
    const auto started = q8::FrameLog::Clock::now();
    if (const std::optional<int> answered = q8::AnswerInformationOptions(argc, argv)) return *answered;
    q8::QtArguments arguments(argc, argv);
    // One GL context per view lives as long as its view, whichever window it is moved to.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(arguments.Count(), arguments.Values());
    QApplication::setOrganizationName("Q8Orvi Applications");
    QApplication::setApplicationName("Q8Orvi");
    const std::optional<QStringList> scenes = q8::SceneArguments(QApplication::arguments());
    if (!scenes) return q8::kUsageExitCode;
    q8::CQ8OrviApp app;
    app.Platform().SetFrameLog(q8::FrameLog::FromEnvironment(started));
    if (!app.InitInstance(*scenes)) return 1;
    return QApplication::exec();
}
