#include <QApplication>

#include "CQ8OrviApp.h"
#include "QtArguments.h"

int main(int argc, char* argv[]) {
    q8::QtArguments arguments(argc, argv);
    // One GL context per view lives as long as its view, whichever window it is moved to.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(arguments.Count(), arguments.Values());
    QApplication::setOrganizationName("Q8Orvi Applications");
    QApplication::setApplicationName("Q8Orvi");
    q8::CQ8OrviApp app;
    if (!app.InitInstance(QApplication::arguments())) return 1;
    return QApplication::exec();
}
