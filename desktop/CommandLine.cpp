// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "app/CExecImageVersion.h"

namespace q8 {

namespace {

// Both parsers are given these same two option objects, and AnswerInformationOptions asks its
// parser about each of them by the object.
const QCommandLineOption kHelp({"h", "help"}, "Show this help and exit.");
const QCommandLineOption kVersion({"v", "version"}, "Show the program's name and version and exit.");

// Single-dash words are Qt's options ("-platform", "-visual"), not bundles of letters.
void Describe(QCommandLineParser& parser) {
    // In this mode "-h" and "-v" still match the one-letter names of the two options, while
    // "-platform" is read as a single option.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription("Q8Orvi shows three-dimensional scenes and walks through them.");
    parser.addOption(kHelp);
    parser.addOption(kVersion);
    parser.addPositionalArgument("SCENE.q8l", "Scenes to open, each in a window of its own.",
                                 "[SCENE.q8l...]");
}

// The extra line exists because this parser is told of only two options; the same text is printed
// for --help and, on standard error, for a refused command line.
QString Usage(QCommandLineParser& parser) {
    return parser.helpText() + "\nQt's own options, such as -platform NAME, are accepted as well.\n";
}

// The text is written in the local 8-bit encoding, the same one the arguments were decoded from.
void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

std::optional<int> AnswerInformationOptions(int argc, char* argv[]) {
    QStringList arguments;
    // The program's name stays first in the list, as QCommandLineParser::parse expects.
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    Describe(parser);
    // Options of Qt's are unknown here: only the two answered count.
    static_cast<void>(parser.parse(arguments));
    // Nothing is printed and no application object is made unless one of the two options was seen.
    if (!parser.isSet(kHelp) && !parser.isSet(kVersion)) return std::nullopt;
    // The help text names the program after the application's first argument.
    QCoreApplication application(argc, argv);
    // When both options are given, only the help is printed.
    if (parser.isSet(kHelp))
        Print(stdout, Usage(parser));
    else
        Print(stdout, QString::fromStdString(CExecImageVersion::ProductName() + " " +
                                             CExecImageVersion::ProductVersion() + "\n"));
    // Both answers end the program with exit code 0.
    return 0;
}

std::optional<QStringList> SceneArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    Describe(parser);
    // Here QApplication has already removed its own options, so any option left other than the two
    // described makes parsing fail.
    if (!parser.parse(arguments)) {
        Print(stderr, parser.errorText() + "\n" + Usage(parser));
        return std::nullopt;
    }
    // The program's name comes first, followed by the positional scene paths in order, so {name,
    // "a.q8l", "b.q8l"} comes back unchanged and "--help" would be dropped.
    return QStringList{arguments.value(0)} + parser.positionalArguments();
}

}  // namespace q8
