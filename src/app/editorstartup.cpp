#include "editorstartup.h"

#include "detachedprocessstarter.h"
#include "commandline.h"
#include "mainwindow.h"
#include "programarguments.h"
#include "qtdialogservice.h"
#include "settingsdirectory.h"

#include "interfacelanguage.h"

#include <QApplication>

#include <algorithm>

namespace galewright {

int runEditor(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The user's language, Chinese unless English was chosen; the system's
    // locale does not decide.
    InterfaceLanguage::apply(InterfaceLanguage::stored());
    QtDialogService dialogs;
    DetachedProcessStarter processes;
    MainWindow::Setup setup;
    setup.settingsDirectory = executableDirectory();
    setup.userSettingsDirectory = userSettingsDirectory();
    setup.executablePath = executablePath();
    // Where the system hands over one command line (Windows), it is split by
    // the editor's own rule; elsewhere the shell has split it. The paths stay
    // GBK bytes either way.
    if (const auto line = rawCommandLine())
        setup.arguments = splitCommandLine(*line);
    else
        setup.arguments.assign(argv + std::min(argc, 1), argv + argc);
    setup.dialogs = &dialogs;
    setup.processes = &processes;
    MainWindow window(setup);
    window.show();
    return application.exec();
}

} // namespace galewright
