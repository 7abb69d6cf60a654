#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The files of a computation's tests: no screen here.
namespace kavren::test {

inline std::string contentOf(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

inline std::string expectedFile(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(KAVREN_TEST_DATA_DIR) / name;
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    return contentOf(path);
}

// A data file's bytes: the tag, the four header lines and four lines per component.
inline std::string dataFile(const std::string& dependency,
                            const std::vector<std::array<std::string, 4>>& components) {
    std::string text = "KAVREN89.2\r\nProject\r\nAssessment\r\nUnits\r\n" + dependency + "\r\n";
    for (const auto& component : components) {
        for (const std::string& line : component) {
            text += line + "\r\n";
        }
    }
    return text;
}

}  // namespace kavren::test
