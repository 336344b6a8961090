#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it when the
// test is done.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/Files.h"

namespace testing_support {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "addon-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }
    // Writes a file inside the folder (making its subfolders) and gives its full path.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const {
        WriteFile(path_ / name, bytes);
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
