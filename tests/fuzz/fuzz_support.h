#pragma once

// What the fuzz targets share: a working directory of their own, files in and out, and a
// check that stops the run with a message when an invariant does not hold.

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace kavren::fuzz {

// Stops the fuzzer with `what` when `condition` fails: libFuzzer keeps the input.
inline void check(bool condition, const std::string& what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
        std::abort();
    }
}

void removeAllFiles();

// Makes a fresh temporary directory the working directory, once per process; it goes
// when the process exits.
inline void enterWorkDirectory() {
    static char directory[] = "/tmp/kavren-fuzz-XXXXXX";
    static bool entered = false;
    if (entered) {
        return;
    }
    check(::mkdtemp(directory) != nullptr && ::chdir(directory) == 0, "a working directory");
    entered = true;
    std::atexit([] {
        removeAllFiles();
        if (::chdir("/") == 0) {
            ::rmdir(directory);
        }
    });
}

// The names in the working directory.
inline std::vector<std::string> filesHere() {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(".")) {
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        ::closedir(dir);
    }
    return names;
}

// Empties the working directory, for the next input.
inline void removeAllFiles() {
    for (const std::string& name : filesHere()) {
        std::remove(name.c_str());
    }
}

inline void writeFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    check(static_cast<bool>(out), "writing " + name);
}

inline bool fileExists(const std::string& name) {
    return ::access(name.c_str(), F_OK) == 0;
}

inline std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether `text` contains `word`, ignoring case.
inline bool containsIgnoringCase(const std::string& text, std::string_view word) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < word.size() && lower(text[i + k]) == word[k]) {
            ++k;
        }
        if (k == word.size()) {
            return true;
        }
    }
    return false;
}

}  // namespace kavren::fuzz
