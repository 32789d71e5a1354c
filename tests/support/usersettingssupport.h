#pragma once

// Per-user settings and data of a test program in a scratch folder of its
// own, so that no test reads or writes the settings of whoever runs it and
// every run starts as the very first start.

#include "testsupport.h"

#include <QByteArray>
#include <QSettings>

#include <memory>

namespace galewright::test {

// Points XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME (and QSettings,
// should it have read them already) into a folder that lives as long as
// the program. Safe to call more than once.
inline void useScratchUserSettings()
{
    static std::unique_ptr<ScratchDir> home;
    if (home)
        return;
    home = std::make_unique<ScratchDir>();
    const std::filesystem::path config = home->path() / "config";
    for (const auto& [name, folder] : {std::pair{"XDG_CONFIG_HOME", config},
                                      std::pair{"XDG_DATA_HOME", home->path() / "data"},
                                      std::pair{"XDG_CACHE_HOME", home->path() / "cache"}}) {
        std::filesystem::create_directories(folder);
        qputenv(name, QByteArray::fromStdString(folder.string()));
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(config.string()));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(config.string()));
#ifdef _WIN32
    // Windows keeps per-user settings in the registry, whatever the paths
    // above say, and the test programs of one run share it: each starts by
    // emptying its key (one test's interface language would otherwise be
    // the next one's). A child that a test starts inherits the variable and
    // keeps its parent's settings.
    if (!qEnvironmentVariableIsSet("GALEWRIGHT_TEST_SETTINGS_EMPTIED")) {
        QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Galewright"), QSettings::NativeFormat).remove(QString());
        qputenv("GALEWRIGHT_TEST_SETTINGS_EMPTIED", "1");
    }
#endif
}

} // namespace galewright::test
