#include "GlyphCache.h"

#include <map>
#include <optional>
#include <utility>

namespace vadeva {
namespace {

// Every glyph and style picture at a couple of sizes fits many times over; the bound only
// guards against callers that pass ever new sizes.
constexpr size_t kMaxEntries = 1024;

std::map<std::pair<int, int>, std::optional<GlyphCoverage>>& Cache() {
    static std::map<std::pair<int, int>, std::optional<GlyphCoverage>> cache;
    return cache;
}

}  // namespace

const GlyphCoverage* CachedCoverage(int key,
                                    int size,
                                    const std::function<bool(GlyphCanvas&)>& draw) {
    auto& cache = Cache();
    const auto found = cache.find({key, size});
    if (found != cache.end())
        return found->second ? &*found->second : nullptr;
    if (cache.size() >= kMaxEntries)
        cache.clear();
    std::optional<GlyphCoverage> coverage;
    {
        GlyphCanvas canvas(size);
        if (!canvas.Ready())
            return nullptr;  // out of GDI resources: try again next time
        if (draw(canvas))
            coverage = canvas.Coverage();
    }
    const auto& stored =
        cache.emplace(std::make_pair(key, size), std::move(coverage)).first->second;
    return stored ? &*stored : nullptr;
}

}  // namespace vadeva
