#pragma once

// Scripted stand-ins for the editor's dialogs and process starting, and a
// main window wired to them with its settings in a scratch folder.

#include "dialogservice.h"
#include "mainwindow.h"
#include "processstarter.h"
#include "testsupport.h"
#include "usersettingssupport.h"

#include <QCoreApplication>
#include <QTest>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace galewright::test {

class FakeDialogService : public DialogService {
public:
    struct Message {
        QWidget* owner;
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
    };
    struct FileDialog {
        bool save;
        FileRequest request;
    };

    // Answers given in order; Ok once they run out.
    std::deque<Answer> answers;
    // Paths chosen in order; a null QString or a missing entry cancels.
    std::deque<QString> chosenFiles;
    std::vector<Message> messages;
    std::vector<FileDialog> fileDialogs;
    // Called while a box is "open", to look at the window behind it.
    std::function<void(const Message&)> whileShown;

    Answer showMessage(QWidget* owner, const QString& text, const QString& title, Icon icon, Buttons buttons) override
    {
        messages.push_back({owner, text, title, icon, buttons});
        if (whileShown)
            whileShown(messages.back());
        if (answers.empty())
            return Answer::Ok;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<QString> openFileName(QWidget*, const FileRequest& request) override
    {
        return choose(false, request);
    }
    std::optional<QString> saveFileName(QWidget*, const FileRequest& request) override
    {
        return choose(true, request);
    }

private:
    std::optional<QString> choose(bool save, const FileRequest& request)
    {
        fileDialogs.push_back({save, request});
        if (chosenFiles.empty())
            return std::nullopt;
        const QString chosen = chosenFiles.front();
        chosenFiles.pop_front();
        if (chosen.isNull())
            return std::nullopt;
        return chosen;
    }
};

class FakeProcessStarter : public ProcessStarter {
public:
    struct Start {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::vector<Start> starts;

    bool startProcess(const std::string& program, const std::vector<std::string>& arguments) override
    {
        starts.push_back({program, arguments});
        return true;
    }
};

// The caption as the window shows it: "[*]" becomes "*" while the deck is
// modified and nothing otherwise.
inline QString shownCaption(const QWidget& window)
{
    QString caption = window.windowTitle();
    caption.replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
    return caption;
}

// Removes the question whether to replace another existing file, which a
// save asks before writing; false when it was not asked.
inline bool takeReplaceQuestion(FakeDialogService& dialogs)
{
    if (dialogs.messages.empty() || !dialogs.messages.front().text.endsWith(QStringLiteral("已存在，是否替换？")))
        return false;
    dialogs.messages.erase(dialogs.messages.begin());
    return true;
}

// Per-user settings and files of every test program that includes this go
// to a scratch folder made before main(), so no test sees a user's
// settings and every run starts as the very first start.
class UserFolders {
public:
    UserFolders()
    {
        // A test's child process (an editor started to be killed) inherits
        // its parent's folders, or the two would never meet in them.
        if (qEnvironmentVariableIsSet("GALEWRIGHT_TEST_USER_FOLDERS"))
            return;
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            qputenv(name, QByteArray::fromStdString((folder_.path() / name).string()));
        qputenv("GALEWRIGHT_TEST_USER_FOLDERS", "1");
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    ScratchDir folder_;
};
inline const UserFolders userFolders;

inline const std::string kFakeExecutable = "/opt/galewright/bin/galewright";

// A main window over settings copied from data/ into a scratch folder, so
// that no test writes beside the real executables.
class EditorFixture {
public:
    explicit EditorFixture(std::vector<std::string> arguments = {}, bool copySettings = true)
    {
        // The window keeps recovery files among the user's data and reads
        // per-user choices (the check's rule profile).
        useScratchUserSettings();
        if (copySettings)
            for (const char* name : {"Width.set", "Byte.set", "Method.set", "Atcf.set", "Method.en.set", "Atcf.en.set"})
                std::filesystem::copy_file(dataDir() / name, settings.path() / name);
        arguments_ = std::move(arguments);
    }

    // Creates the window (reading its column settings), shows it and lets
    // the command line run. A window that does not come up ends the test
    // program: every check after it would look at a window that is not
    // there, and could pass.
    MainWindow& start()
    {
        create();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the editor window was not shown in time");
        if (!QTest::qWaitFor([this] { return window->commandLineHandled(); }, 5000))
            qFatal("the editor did not handle its command line in time");
        return *window;
    }
    MainWindow& create()
    {
        MainWindow::Setup setup;
        setup.settingsDirectory = settings.path().string();
        setup.userSettingsDirectory = (userSettings.path() / "Galewright").string();
        setup.executablePath = kFakeExecutable;
        setup.arguments = arguments_;
        setup.dialogs = &dialogs;
        setup.processes = &processes;
        window = std::make_unique<MainWindow>(setup);
        return *window;
    }

    ScratchDir settings;
    // The user's own settings folder, as the platform names it for the real
    // program; its Galewright folder is not made until something is written.
    ScratchDir userSettings;
    ScratchDir files;
    FakeDialogService dialogs;
    FakeProcessStarter processes;
    std::unique_ptr<MainWindow> window;

private:
    std::vector<std::string> arguments_;
};

inline QString utf8(const std::string& text) { return QString::fromStdString(text); }

} // namespace galewright::test
