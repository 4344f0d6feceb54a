/*
 * Helpers shared by the XML tests: a temporary directory that deletes itself, paths into the test
 * data folder, whole-file binary reads and writes, and MessageOf, which captures the message of an
 * expected exception.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "pdcore/platform/core/KavonException.h"

namespace pdcore::testing {

// A fresh directory under the system temporary directory, removed with its contents.
class TempDirectory {
public:
    TempDirectory() {
        // Two random numbers in the name make clashes between concurrent runs unlikely.
        // create_directories does not fail if the path already exists.
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() /
                 ("pdcore-xml-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~TempDirectory() {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // Copying is deleted because each copy would remove the same directory when it is destroyed.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline std::string DataFile(const std::string& name) {
    // PDCORE_TEST_DATA_DIR must be defined by the build.
    return std::string(PDCORE_TEST_DATA_DIR) + "/xml/" + name;
}

inline std::string ReadText(const std::string& path) {
    // Binary mode keeps bytes such as CR LF unchanged. A file that cannot be opened yields an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Runs action, expects ExceptionClass and returns its message (empty if nothing was thrown).
template <typename ExceptionClass, typename Action>
std::string MessageOf(Action&& action) {
    try {
        action();
    } catch (const ExceptionClass& e) {
        return e.GetMessage().str();
    }
    // Reached only when action returns normally. An exception of another type passes through
    // uncaught.
    ADD_FAILURE() << "expected " << ::testing::internal::GetTypeName<ExceptionClass>() << " was not thrown";
    return std::string();
}

}  // namespace pdcore::testing
