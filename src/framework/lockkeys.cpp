#include "lockkeys.h"
#include <QGuiApplication>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(MQ_HAVE_X11) && defined(QT_FEATURE_xcb) && QT_CONFIG(xcb)
#define MQ_QUERY_X11
// Last: the X headers define macros (None, KeyPress, Bool) that clash with Qt's names.
#include <X11/XKBlib.h>
#endif

std::optional<LockKeyState> QueryLockKeys()
{
#if defined(Q_OS_WIN)
    return LockKeyState{(GetKeyState(VK_CAPITAL) & 1) != 0, (GetKeyState(VK_NUMLOCK) & 1) != 0};
#elif defined(MQ_QUERY_X11)
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display()) return std::nullopt;   // another platform plugin, e.g. Wayland
    unsigned int state = 0;
    if (XkbGetIndicatorState(x11->display(), XkbUseCoreKbd, &state) != Success) return std::nullopt;
    // The standard keymaps give Caps Lock the first indicator and Num Lock the second.
    return LockKeyState{(state & 1u) != 0, (state & 2u) != 0};
#else
    return std::nullopt;
#endif
}
