#pragma once
// A fresh, empty folder for one test (unique per process, so parallel tests never share
// one), removed with everything in it afterwards.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Writes the bytes as they are into a file of this folder and returns its path.
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const;

    // Whole-file helpers for building and checking fixtures.
    static void WriteFile(const std::filesystem::path& file, std::string_view bytes);
    static std::string ReadFile(const std::filesystem::path& file);
    // Names of the entries in the folder, sorted.
    std::vector<std::string> Entries() const;

private:
    std::filesystem::path path_;
};

}  // namespace platform::test
