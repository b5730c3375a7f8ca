#include "win32/framework/front_window.h"

namespace {

bool IsOwnedBy(HWND window, HWND root) {
    for (HWND owner = ::GetWindow(window, GW_OWNER); owner != nullptr;
         owner = ::GetWindow(owner, GW_OWNER)) {
        if (owner == root) return true;
    }
    return false;
}

}  // namespace

HWND FrontWindowOf(HWND hWnd) {
    const HWND root = ::GetAncestor(hWnd, GA_ROOT);
    // Owned windows lie above their owners: the first match from the top wins.
    for (HWND window = ::GetTopWindow(nullptr); window != nullptr;
         window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (::IsWindowVisible(window) && ::IsWindowEnabled(window) && IsOwnedBy(window, root))
            return window;
    }
    return root;
}
