#include "terminal/curses_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace kavren {

namespace {

std::runtime_error cannotLoad(const std::string& soname, const char* reason) {
    return std::runtime_error("cannot load the terminal library " + soname + ": " +
                              (reason != nullptr ? reason : "no reason given"));
}

// Sets `entry` to the address of `name` in the library of `handle` (or in a library it
// brings with it, as tinfo), or closes the library and throws.
template <typename Entry>
void resolve(void* handle, const std::string& soname, const char* name, Entry& entry) {
    ::dlerror();  // a reason left by an earlier call must not stand for this one
    void* address = ::dlsym(handle, name);
    if (address == nullptr) {
        const std::runtime_error failure = cannotLoad(soname, ::dlerror());
        ::dlclose(handle);
        throw failure;
    }
    // POSIX: an address from dlsym converts to the function's pointer type.
    entry = reinterpret_cast<Entry>(address);
}

}  // namespace

const char* CursesLibrary::capability(const char* name) const {
    char* value = tigetstr(name);
    // terminfo's mark for "not a string capability" is the address -1.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

CursesLibrary loadCursesLibrary(const std::string& soname) {
    // Every name bound now, the library's own references too: nothing is left to fail later.
    void* handle = ::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        throw cannotLoad(soname, ::dlerror());
    }
    CursesLibrary library;
#define KAVREN_CURSES_RESOLVE(name) resolve(handle, soname, #name, library.name);
    KAVREN_CURSES_SYMBOLS(KAVREN_CURSES_RESOLVE)
#undef KAVREN_CURSES_RESOLVE
    // The handle is let go, not closed: the library stays for as long as the program runs.
    return library;
}

}  // namespace kavren
