/*
 * Queries standard output afresh on each call and caches nothing, so a resize shows at the next
 * call.
 */
#include "terminal/window_size.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace kavren {

WindowSize windowSize() {
    struct winsize size {};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
        return WindowSize{};
    }
    return WindowSize{size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
}

}  // namespace kavren
