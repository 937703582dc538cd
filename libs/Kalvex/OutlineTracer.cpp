/*
 * Turns a dot image into closed outlines and measures a cut through them. Each dot side that
 * borders a blank becomes a directed edge between two grid corners, and each corner is packed into
 * one integer key. TraceOutlines chains unused edges into closed clockwise loops, keeping only
 * corners. PlanCut then walks the loops in the given order and adds up burned length, laser-off
 * travel and joins for CutTiming.
 */
#include "libs/Kalvex/OutlineTracer.h"

#include <algorithm>
#include <cmath>

namespace lumacarve {

namespace {

// used marks an edge already placed in a path, so each edge ends up in exactly one path.
struct Edge {
    uint64_t from;  // grid corner key
    uint64_t to;
    bool used;
};

// Corners are numbered row by row, width + 1 per row: with width 3, corner (2, 1) is 1 * 4 + 2 =
// 6, and PointOf turns 6 back into (2, 1).
uint64_t Key(int32_t x, int32_t y, int32_t width) {
    return static_cast<uint64_t>(y) * (static_cast<uint64_t>(width) + 1) + x;
}

GridPoint PointOf(uint64_t key, int32_t width) {
    const uint64_t stride = static_cast<uint64_t>(width) + 1;
    return {static_cast<int32_t>(key % stride), static_cast<int32_t>(key / stride)};
}

// The four sides of every dot that face a blank: clockwise around the dots (y grows down).
std::vector<Edge> BoundaryEdges(const DotView& dots) {
    std::vector<Edge> edges;
    const int32_t w = dots.Width();
    for (int32_t y = 0; y < dots.Height(); ++y) {
        const uint8_t* row = dots.TopRow(y);
        for (int32_t i = 0; i * 8 < w; ++i) {
            // A byte with all bits set holds no dot, since a dot is a zero bit, so its eight
            // columns are skipped at once.
            if (row[i] == 0xFF)
                continue;
            for (int32_t x = i * 8; x < i * 8 + 8 && x < w; ++x) {
                if (!dots.IsDot(x, y))
                    continue;
                // The sides run top left to right, right side down, bottom right to left and left
                // side up, which is clockwise on screen.
                if (!dots.IsDot(x, y - 1))
                    edges.push_back({Key(x, y, w), Key(x + 1, y, w), false});
                if (!dots.IsDot(x + 1, y))
                    edges.push_back({Key(x + 1, y, w), Key(x + 1, y + 1, w), false});
                if (!dots.IsDot(x, y + 1))
                    edges.push_back({Key(x + 1, y + 1, w), Key(x, y + 1, w), false});
                if (!dots.IsDot(x - 1, y))
                    edges.push_back({Key(x, y + 1, w), Key(x, y, w), false});
            }
        }
    }
    return edges;
}

// Where two dots touch only at a corner, two edges leave that corner; turning right keeps
// the two areas apart.
int Turn(GridPoint a, GridPoint b, GridPoint c) {
    // With y growing down, a positive cross product means a right turn on screen and zero means a
    // straight line.
    const int64_t cross = static_cast<int64_t>(b.x - a.x) * (c.y - b.y) -
                          static_cast<int64_t>(b.y - a.y) * (c.x - b.x);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

void AppendCorner(OutlinePath& path, GridPoint point) {
    // A middle point collinear with its neighbours is no corner, so it is replaced, and a straight
    // run of many dot sides ends up as one segment.
    if (path.size() >= 2 && Turn(path[path.size() - 2], path.back(), point) == 0)
        path.back() = point;
    else
        path.push_back(point);
}

}  // namespace

std::vector<OutlinePath> TraceOutlines(const DotView& dots) {
    std::vector<Edge> edges = BoundaryEdges(dots);
    std::vector<uint32_t> order(edges.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorting edge indices by start corner lets firstFrom find every edge leaving a corner with
    // one binary search.
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return edges[a].from < edges[b].from; });
    auto firstFrom = [&](uint64_t key) {
        return std::lower_bound(order.begin(), order.end(), key,
                                [&](uint32_t e, uint64_t k) { return edges[e].from < k; });
    };

    const int32_t w = dots.Width();
    std::vector<OutlinePath> paths;
    for (uint32_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used)
            continue;
        OutlinePath path;
        uint32_t current = start;
        GridPoint previous = PointOf(edges[start].from, w);
        path.push_back(previous);
        while (true) {
            edges[current].used = true;
            const GridPoint corner = PointOf(edges[current].to, w);
            AppendCorner(path, corner);
            if (edges[current].to == edges[start].from)
                break;
            uint32_t next = UINT32_MAX;
            for (auto it = firstFrom(edges[current].to);
                 it != order.end() && edges[*it].from == edges[current].to; ++it) {
                if (edges[*it].used)
                    continue;
                // The first free edge is kept unless another one turns right; at a corner where
                // dots touch diagonally this keeps each area's outline to itself.
                if (next == UINT32_MAX ||
                    Turn(previous, corner, PointOf(edges[*it].to, w)) > 0)
                    next = *it;
            }
            // No free edge leaves the corner, so the path stays open.
            if (next == UINT32_MAX)
                break;
            previous = corner;
            current = next;
        }
        if (path.size() >= 3 && Turn(path[path.size() - 2], path.back(), path[1]) == 0 &&
            path.back() == path.front()) {
            // The start lay on a straight side: begin at the next corner instead.
            path.erase(path.begin());
            path.back() = path.front();
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

CutPlan PlanCut(const std::vector<OutlinePath>& paths, double pitchXmm, double pitchYmm,
                double joinGapMm) {
    CutPlan plan;
    auto distance = [&](GridPoint a, GridPoint b) {
        return std::hypot((b.x - a.x) * pitchXmm, (b.y - a.y) * pitchYmm);
    };
    GridPoint head{0, 0};
    bool first = true;
    for (const OutlinePath& path : paths) {
        if (path.empty())
            continue;
        const double gap = distance(head, path.front());
        // The first path is never joined. A later one that starts closer than the join gap has the
        // gap burned as cut instead of travelled, for example 0.15 mm with a 0.2 mm gap.
        if (!first && gap < joinGapMm) {
            plan.cutMm += gap;
            ++plan.joined;
        } else if (gap > 0) {
            plan.travelMm += gap;
            ++plan.moves;
        }
        for (size_t i = 1; i < path.size(); ++i)
            plan.cutMm += distance(path[i - 1], path[i]);
        head = path.back();
        first = false;
        ++plan.paths;
    }
    return plan;
}

}  // namespace lumacarve
