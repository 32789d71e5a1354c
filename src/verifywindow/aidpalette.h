#pragma once

#include <QColor>

namespace galewright {

// The colour of the n-th chosen aid, the same in the chart and on the
// picker's map, so that one key serves both.
QColor aidColour(int slot);

} // namespace galewright
