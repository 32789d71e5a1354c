/*
 * Reads and writes the picker's remembered window geometry, zoom and track setting, in the
 * CoordinatePicker group of the user's QSettings store.
 */
#include "pickersettings.h"

#include <QSettings>

namespace galewright {

namespace {

const QString kOrganisation = QStringLiteral("Galewright");
const QString kApplication = QStringLiteral("Galewright");
const QString kGroup = QStringLiteral("CoordinatePicker");

} // namespace

PickerSettings PickerSettings::load()
{
    QSettings settings(kOrganisation, kApplication);
    settings.beginGroup(kGroup);
    PickerSettings loaded;
    loaded.windowGeometry = settings.value(QStringLiteral("geometry")).toByteArray();
    // A missing entry reads as 100. A stored figure that is no zoom step comes back as zoom 1
    // through fromPercent.
    loaded.zoom = MapZoom::fromPercent(settings.value(QStringLiteral("zoom"), 100).toInt());
    // A missing entry means the track is shown.
    loaded.trackShown = settings.value(QStringLiteral("track"), true).toBool();
    return loaded;
}

void PickerSettings::save() const
{
    QSettings settings(kOrganisation, kApplication);
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("geometry"), windowGeometry);
    // Stored as a percent, which load turns back into a step.
    settings.setValue(QStringLiteral("zoom"), zoom.percent());
    settings.setValue(QStringLiteral("track"), trackShown);
}

} // namespace galewright
