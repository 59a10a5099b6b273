// The host program: the Qt application, the engine, the main window, the plug-ins, the app.
#include <QApplication>
#include <QIcon>
#include <QtGlobal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine_window.h"
#include "main.h"
#include "plugin_registration.h"
#include "presentation/view/base/assets.h"
#include "quit_on_signal.h"
#include "vantor_engine/plugin_registrar.h"
#include "vantor_version.h"

#ifdef _WIN32
#include <windows.h>

#include "windows/command_line_args.h"
#include "windows/console.h"
#include "windows/system_time_zone.h"
#endif

namespace {

// The host: `arguments` are the ones after the program name, as UTF-8 texts in order; argc and
// argv are for Qt's own options.
int runHost(int argc, char** argv, const std::vector<std::string>& arguments) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral(VANTOR_PRODUCT_NAME));
    QApplication::setApplicationVersion(QStringLiteral(VANTOR_VERSION));
    // The app lives in the tray: a hidden main window or a closed dialog never ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(vantor::appIcon());
    const vantor::QuitOnSignal quitOnSignal;

    std::unique_ptr<vantor::engine::Engine> engine;
    try {
        engine = std::make_unique<vantor::engine::Engine>();
    } catch (const std::exception&) {
        std::fputs("Failed to create the engine.\n", stderr);
        return 1;
    }

    vantor::EngineWindow window;
    if (!window.Create(QStringLiteral("VANTOR"), QPoint(10, 10), QSize(1280, 720))) {
        std::fputs("Failed to create the main window.\n", stderr);
        return 1;
    }
    vantor::RegisterAllPlugins(engine->handle());

    int exitCode = 1;
    {
        std::unique_ptr<vantor::Application> app;
        try {
            app = vantor::main(engine->messenger(), arguments);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "Failed to start the app: %s\n", error.what());
            return 1;
        }
        // VANTOR already runs for this user and has been asked to show its window.
        if (!app) return 0;
        window.AttachContent(app->view());
        exitCode = QApplication::exec();
    }
    return exitCode;
}

}  // namespace

#ifdef _WIN32
// The Unicode GUI entry point.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Before anything reads the time: log lines and log files from the same zone.
    vantor::UseSystemTimeZone();
    vantor::AttachConsoleForOutput();
    vantor::ComApartment com;
    const std::vector<std::string> arguments = vantor::CommandLineArgs();
    // Qt reads its own options from these; the app takes `arguments`.
    std::vector<std::string> qtArguments{"vantor"};
    qtArguments.insert(qtArguments.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : qtArguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = int(qtArguments.size());
    return runHost(argc, argv.data(), arguments);
}
#else
int main(int argc, char** argv) {
    // Linux hands the arguments over as the bytes the caller passed, UTF-8 in a UTF-8 locale.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    // With TZ unset, every local-time conversion re-reads the zone file; naming the system zone
    // once makes the timeline's and the reports' thousands of conversions cheap.
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
    return runHost(argc, argv, arguments);
}
#endif
