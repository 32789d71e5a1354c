#include "ownedwindow.h"

#include <QGuiApplication>

namespace galewright {

// X11 window managers learn the owner from WM_TRANSIENT_FOR, which Qt's xcb
// plug-in writes only for dialog and tool windows; a dialog keeps its title
// bar, and the hints give it back the buttons of a normal window. Elsewhere a
// top-level window with an owner is enough: Windows makes it an owned window,
// Wayland a child toplevel.
Qt::WindowFlags OwnedWindow::flags()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
               Qt::WindowCloseButtonHint;
    return Qt::Window;
}

} // namespace galewright
