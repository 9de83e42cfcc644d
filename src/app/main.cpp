// Start-up only: the user-interface services, the program with every
// subsystem's state and window, then the event loop.

#include "app/program.h"
#include "core/startup.h"
#include "core/ui/vor_form.h"
#include "platform/qt_ui_services.h"

#include <QApplication>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sondrix"));

    // The command line is read against the folder the user started in.
    std::error_code ec;
    const std::string startFolder = std::filesystem::current_path(ec).string();
    const std::vector<std::string> arguments(argv + 1, argv + argc);

    sondrix::QtUiServices ui;
    sondrix::Program program(ui, sondrix::FindProgramFolder(QCoreApplication::applicationDirPath().toStdString()));
    QObject::connect(&program.Form(), &sondrix::VorForm::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    program.Start(sondrix::DefaultSettingsFolder(), sondrix::CommandLineProject(arguments, startFolder));
    return app.exec();
}
