/*
 * Renders a job record as a small JSON document by hand. Number prints a double with at most four
 * decimals and strips trailing zeros, Pair prints two such numbers as an array, and Text quotes a
 * string. JobRecordJson strings these into fixed keys, with one object per layer on its own line.
 */
#include "libs/Kalvex/JobRecord.h"

#include <cmath>
#include <cstdio>

namespace lumacarve {

namespace {

std::string Number(double value) {
    if (!std::isfinite(value))
        return "0";
    char text[40];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string s = text;
    // Trailing zeros and then a bare point are dropped: 2.5000 becomes 2.5 and 3.0000 becomes 3.
    while (s.size() > 1 && s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

std::string Pair(const double values[2]) {
    std::string pair = "[";
    pair += Number(values[0]);
    pair += ", ";
    pair += Number(values[1]);
    pair += "]";
    return pair;
}

// Names we write are ASCII file names and fixed words; quotes and backslashes are escaped
// all the same.
std::string Text(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out.push_back('\\');
        // Control characters below 0x20 are dropped instead of escaped, since JSON forbids them
        // raw; bytes from 0x80 up pass through unchanged.
        if (static_cast<unsigned char>(c) >= 0x20)
            out.push_back(c);
    }
    return out + "\"";
}

}  // namespace

std::string JobRecordJson(const JobRecord& r) {
    std::string out = "{\n";
    out += "  \"job\": " + std::to_string(r.number) + ",\n";
    out += "  \"result\": " + Text(r.result) + ",\n";
    out += "  \"repeat\": " + std::to_string(r.repeat) + ",\n";
    out += "  \"orientation\": " + std::to_string(r.orientation) + ",\n";
    out += std::string("  \"mirror\": ") + (r.mirror ? "true" : "false") + ",\n";
    out += "  \"scan_mode\": " + std::to_string(r.scanMode) + ",\n";
    out += "  \"join_gap_mm\": " + Number(r.joinGapMm) + ",\n";
    out += "  \"origin_mm\": " + Pair(r.originMm) + ",\n";
    out += "  \"position_mm\": " + Pair(r.positionMm) + ",\n";
    out += "  \"size_mm\": " + Pair(r.sizeMm) + ",\n";
    out += "  \"speed_up\": " + Number(r.speedUp) + ",\n";
    out += "  \"estimated_seconds\": " + Number(r.estimatedSeconds) + ",\n";
    out += "  \"simulated_seconds\": " + Number(r.simulatedSeconds) + ",\n";
    out += "  \"layers\": [";
    for (size_t i = 0; i < r.layers.size(); ++i) {
        const LayerRecord& l = r.layers[i];
        // Dot counts become doubles only so that Pair can be reused, and Number prints whole
        // values without a decimal point.
        const double dots[2] = {static_cast<double>(l.widthDots),
                                static_cast<double>(l.heightDots)};
        const double size[2] = {l.widthMm, l.heightMm};
        // The first layer opens on a new line with no comma, and each later layer follows a comma.
        out += i ? ",\n    {" : "\n    {";
        out += "\"mode\": " + std::to_string(l.mode);
        out += ", \"speed_mm_s\": " + Number(l.speed);
        out += ", \"power_percent\": " + Number(l.power);
        out += ", \"dots\": " + Pair(dots);
        out += ", \"size_mm\": " + Pair(size);
        out += ", \"path_length_mm\": " + Number(l.burnMm);
        out += ", \"travel_mm\": " + Number(l.travelMm);
        out += ", \"lines\": " + std::to_string(l.lines);
        out += ", \"estimated_seconds\": " + Number(l.estimatedSeconds);
        out += std::string(", \"burned\": ") + (l.burned ? "true" : "false");
        out += ", \"picture\": " + Text(l.picture) + "}";
    }
    // An empty list closes as [] on the same line; otherwise the closing bracket gets its own
    // indented line.
    out += r.layers.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

}  // namespace lumacarve
