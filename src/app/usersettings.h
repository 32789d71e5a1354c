#pragma once

#include <QSettings>

#include <memory>

namespace galewright {

// The per-user settings of the editor (window state, recent files), in the
// platform's usual place for them; never beside the executable, where the
// settings files of every user live.
inline std::unique_ptr<QSettings> userSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Galewright"),
                                       QStringLiteral("Galewright"));
}

} // namespace galewright
