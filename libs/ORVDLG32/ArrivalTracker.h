// Which files of a folder have newly arrived and are complete: plain logic over successive
// listings of the folder, without Windows headers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lumacarve::dialogs {

struct FileState {
    std::uint64_t size = 0;
    std::uint64_t writeTime = 0;
    bool operator==(const FileState&) const = default;
};

using FolderListing = std::map<std::wstring, FileState>;

class ArrivalTracker {
  public:
    // The files present when the watch starts are known: they are never reported.
    explicit ArrivalTracker(FolderListing present) : known_(std::move(present)) {}

    // The files of listing that are new or rewritten since they were last known, whose size
    // and time have not changed since the previous listing, and that isClosed (the writer has
    // let go of them). Each arrival is returned once.
    std::vector<std::wstring> Update(const FolderListing& listing,
                                     const std::function<bool(const std::wstring&)>& isClosed);

    // True while some file has changed but is not yet reported.
    bool HasPending() const { return !pending_.empty(); }

  private:
    FolderListing known_;
    FolderListing pending_;
};

}  // namespace lumacarve::dialogs
