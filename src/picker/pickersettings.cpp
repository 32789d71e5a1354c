#include "pickersettings.h"

#include <QSettings>

namespace galewright {

PickerSettings PickerSettings::load()
{
    QSettings settings(QStringLiteral("Galewright"), QStringLiteral("Galewright"));
    settings.beginGroup(QStringLiteral("CoordinatePicker"));
    PickerSettings loaded;
    loaded.windowGeometry = settings.value(QStringLiteral("geometry")).toByteArray();
    loaded.zoom = MapZoom::fromPercent(settings.value(QStringLiteral("zoom"), 100).toInt());
    loaded.trackShown = settings.value(QStringLiteral("track"), true).toBool();
    return loaded;
}

void PickerSettings::save() const
{
    QSettings settings(QStringLiteral("Galewright"), QStringLiteral("Galewright"));
    settings.beginGroup(QStringLiteral("CoordinatePicker"));
    settings.setValue(QStringLiteral("geometry"), windowGeometry);
    settings.setValue(QStringLiteral("zoom"), zoom.percent());
    settings.setValue(QStringLiteral("track"), trackShown);
}

} // namespace galewright
