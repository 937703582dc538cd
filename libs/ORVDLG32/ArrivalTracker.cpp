/*
 * Reports a changed file only after two successive listings agree on its size and write time and
 * the writer has closed it. The first sighting of a change parks the file in pending_, and a
 * matching later look moves it into known_ and reports it.
 */
#include "libs/ORVDLG32/ArrivalTracker.h"

namespace lumacarve::dialogs {

std::vector<std::wstring> ArrivalTracker::Update(
    const FolderListing& listing,
    const std::function<bool(const std::wstring&)>& isClosed) {
    std::vector<std::wstring> arrived;
    FolderListing stillPending;
    for (const auto& [name, state] : listing) {
        const auto known = known_.find(name);
        if (known != known_.end() && known->second == state)
            continue;
        const auto pending = pending_.find(name);
        // Unchanged since the previous look and let go by its writer: complete.
        if (pending != pending_.end() && pending->second == state && isClosed(name)) {
            known_[name] = state;
            arrived.push_back(name);
        } else {
            stillPending[name] = state;
        }
    }
    // Files gone from the listing are forgotten, so a file recreated under the same name is
    // reported again.
    std::erase_if(known_, [&](const auto& entry) { return !listing.contains(entry.first); });
    pending_ = std::move(stillPending);
    return arrived;
}

}  // namespace lumacarve::dialogs
