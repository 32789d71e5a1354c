#pragma once

#include <Qt>

namespace galewright {

// The flags of a window that must stay above the window that owns it (the
// coordinate picker, the verification window).
class OwnedWindow {
public:
    static Qt::WindowFlags flags();
};

} // namespace galewright
