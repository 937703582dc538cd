// Sample graphics of the source tree and scratch folders, for the tests.
#pragma once

#include <string>
#include <string_view>

namespace test_files {

// A file of the source tree, by its path below the tree's root ("/" between folders).
std::wstring SourceTreePath(std::wstring_view relative);
// A sample graphic of the source tree, by its path below samples/.
std::wstring SamplePath(std::wstring_view relative);

// A fresh folder of its own for one test (its name ending in nameSuffix), removed with
// everything in it when it goes.
class ScratchFolder {
  public:
    explicit ScratchFolder(std::wstring_view nameSuffix = L"");
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();
    std::wstring Path(std::wstring_view name) const { return path_ + L"\\" + std::wstring(name); }
    const std::wstring& Path() const { return path_; }

  private:
    std::wstring path_;
};

void RemoveTree(const std::wstring& path);
bool FileExists(const std::wstring& path);

}  // namespace test_files
