/*
 * Parses HPGL plotter text into pen paths, filled polygons and labels in plotter units, with their
 * bounds. Run walks the bytes and turns each two-letter mnemonic into a call that updates the pen
 * state (position, pen number, scaling, line type, rotation, polygon buffer) and appends points to
 * the open path; EndPath moves a finished path into the plot. Every path point passes through
 * Append, which applies the RO rotation, grows the bounds and ends the parse once maxPoints is
 * reached. Unknown instructions and unusable numbers are skipped instead of failing the whole
 * plot.
 */
#include "libs/Gravora/HpglReader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumacarve {

namespace {

constexpr double CoordinateLimit = 1e8;  // plotter units; beyond is garbage, not a plot
// Caps the straight pieces one circle or arc is drawn with, however small its chord angle.
constexpr int MaxArcSegments = 3600;
// SI sizes come in centimetres and are multiplied by 400 to give plotter units.
constexpr double UnitsPerCm = 400;
constexpr double UnitsPerMm = 40;
// A dash pattern shorter than this is drawn solid: finer than a plotter unit shows nothing.
constexpr double MinPatternUnits = 1;

// The fixed line types 1 to 8: alternate pen-down and pen-up stretches in percent of the
// pattern length, the first one down; a stretch of 0 down is a dot.
struct LinePattern {
    int count;
    double stretch[8];
};
// Line type n uses entry n-1, its sign only choosing adaptive; type 2, for example, draws half the
// pattern and skips half.
constexpr LinePattern LinePatterns[8] = {
    {2, {0, 100}},
    {2, {50, 50}},
    {2, {70, 30}},
    {4, {80, 10, 0, 10}},
    {4, {70, 10, 10, 10}},
    {6, {50, 10, 10, 10, 10, 10}},
    {6, {70, 10, 0, 10, 0, 10}},
    {8, {50, 10, 0, 10, 10, 10, 0, 10}},
};
constexpr int SolidLine = 99;  // LT without parameters
// The default P2 corner and plot size, in plotter units.
constexpr PlotPoint DefaultP2{10000, 7500};

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// One parser per text: it walks the bytes once, keeping the plotter's state between instructions,
// and Run moves the result out.
class Parser {
public:
    Parser(std::string_view text, size_t maxPoints) : text_(text), maxPoints_(maxPoints) {
        Reset();
    }

    HpglPlot Run() {
        // Stops early once the point limit has been reached; the plot then carries truncated.
        while (at_ < text_.size() && !plot_.truncated) {
            const char c = text_[at_];
            if (c == '\x1b') {
                SkipEscape();
            } else if (IsLetter(c) && at_ + 1 < text_.size() && IsLetter(text_[at_ + 1])) {
                const char first = Upper(c), second = Upper(text_[at_ + 1]);
                at_ += 2;
                Instruction(first, second);
            } else {
                ++at_;  // separators, terminators and stray bytes
            }
        }
        // Without this the path still open at the end of the text would be lost.
        EndPath();
        return std::move(plot_);
    }

private:
    // IN and DF land here: pen state, scaling, line type, rotation, polygon buffer and label
    // settings return to their defaults, while the pen number, the pen's position, the plot size
    // and the saved line type are kept. The open path is ended first.
    void Reset() {
        EndPath();
        penDown_ = false;
        absolute_ = true;
        polygonMode_ = false;
        polygon_.clear();
        rotation_ = 0;
        scaled_ = false;
        p1_ = {0, 0};
        p2_ = plotSize_;
        lineType_ = SolidLine;
        patternLength_ = 4;
        patternInMm_ = false;
        ClearResidue();
        labelTerminator_ = '\x03';
        // Default character cell of 0.187 by 0.269 cm, that is 74.8 by 107.6 plotter units.
        charWidth_ = 0.187 * UnitsPerCm;
        charHeight_ = 0.269 * UnitsPerCm;
        labelAngle_ = 0;
    }

    // Numbers after a mnemonic, up to the next instruction or ';'.
    std::vector<double> Parameters() {
        // Any other byte ends the list without being consumed, so a following letter starts the
        // next instruction; only ';' is eaten. Example: "PD10,20PU" gives 10 and 20 and leaves
        // "PU".
        std::vector<double> values;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == ' ' || c == ',' || c == '\r' || c == '\n' || c == '\t') {
                ++at_;
            } else if (c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9')) {
                values.push_back(Number());
            } else {
                if (c == ';')
                    ++at_;
                break;
            }
        }
        return values;
    }

    // Reads an optional sign, digits and one decimal point: "-.5" gives -0.5, and "1.2.3" stops at
    // the second point, leaving ".3" to be read as the next number. Digits after the value passes
    // 1e15 are read but no longer count.
    double Number() {
        double sign = 1;
        if (text_[at_] == '+' || text_[at_] == '-')
            sign = text_[at_++] == '-' ? -1 : 1;
        double value = 0, scale = 1;
        bool fraction = false, digits = false;
        for (; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c >= '0' && c <= '9') {
                digits = true;
                if (value < 1e15) {
                    value = value * 10 + (c - '0');
                    if (fraction)
                        scale *= 10;
                }
            } else if (c == '.' && !fraction) {
                fraction = true;
            } else {
                break;
            }
        }
        // A sign or point without a digit gives NaN, which Sound refuses.
        return digits ? sign * value / scale : std::nan("");
    }

    void SkipEscape() {
        // Device control: ESC . letter [parameters] [:]
        at_ += 1;
        // After ".", the next byte is taken as the command letter; digits and ';' follow, with an
        // optional closing ':'.
        if (at_ < text_.size() && text_[at_] == '.')
            at_ += 2;
        while (at_ < text_.size() &&
               ((text_[at_] >= '0' && text_[at_] <= '9') || text_[at_] == ';'))
            ++at_;
        if (at_ < text_.size() && text_[at_] == ':')
            ++at_;
    }

    void Instruction(char a, char b) {
        // Packs the two upper-case letters into one number, e.g. 'P'*256+'D' for PD, so each test
        // is one integer compare.
        const int code = a * 256 + b;
        auto is = [&](const char* name) { return code == name[0] * 256 + name[1]; };
        // LB, CO, PE and DT carry text or encoded bytes rather than numbers, so they read their
        // own input before Parameters could misparse it.
        if (is("LB")) {
            Label();
            return;
        }
        if (is("CO")) {
            Comment();
            return;
        }
        if (is("PE")) {
            Encoded();
            return;
        }
        if (is("DT")) {
            // The byte right after DT, whatever it is, becomes the label terminator; only a
            // following ';' is also consumed.
            if (at_ < text_.size())
                labelTerminator_ = text_[at_++];
            if (at_ < text_.size() && text_[at_] == ';')
                ++at_;
            return;
        }
        const std::vector<double> p = Parameters();
        if (is("IN") || is("DF")) {
            Reset();
        } else if (is("RO")) {
            // Angles other than 0, 90, 180 and 270 keep the current rotation; the pattern residue
            // restarts either way.
            const int angle = p.empty() || !Sound(p[0]) ? 0 : static_cast<int>(p[0]);
            if (angle == 0 || angle == 90 || angle == 180 || angle == 270)
                rotation_ = angle;
            ClearResidue();
        } else if (is("PM")) {
            PolygonMode(p);
        } else if (is("EP")) {
            EdgePolygon();
        } else if (is("FP")) {
            // Only FP1 sets winding fill; no parameter or any other value leaves windingFill
            // false.
            FillPolygon(p.size() >= 1 && p[0] == 1);
        } else if (is("SP")) {
            // The open path ends so that each path carries a single pen; pen 0 draws nothing until
            // another is selected.
            EndPath();
            pen_ = p.empty() || !Sound(p[0]) ? 0 : static_cast<int>(p[0]);
            ClearResidue();
        } else if (is("PS")) {
            PlotSize(p);
        } else if (is("LT")) {
            LineType(p);
        } else if (is("PU")) {
            // The open path ends before the pen lifts, so the next drawn move starts a new path.
            EndPath();
            penDown_ = false;
            Pairs(p, absolute_);
        } else if (is("PD")) {
            // PD does not end the path, so consecutive PD moves extend one polyline.
            penDown_ = true;
            Pairs(p, absolute_);
        } else if (is("PA")) {
            // PA and PR set the coordinate mode for later PU and PD as well, and move with the pen
            // as it stands.
            absolute_ = true;
            Pairs(p, true);
        } else if (is("PR")) {
            absolute_ = false;
            Pairs(p, false);
        } else if (is("SC")) {
            Scale(p);
        } else if (is("IP")) {
            Points(p);
            ClearResidue();
        } else if (is("CI")) {
            Circle(p);
        } else if (is("AA") || is("AR")) {
            Arc(p, is("AA"));
        } else if (is("EA") || is("ER") || is("RA") || is("RR")) {
            Rectangle(p, is("EA") || is("RA"), is("RA") || is("RR"));
        } else if (is("SI")) {
            if (p.size() >= 2 && Sound(p[0]) && Sound(p[1])) {
                charWidth_ = p[0] * UnitsPerCm;
                charHeight_ = p[1] * UnitsPerCm;
            }
        } else if (is("DI")) {
            // The direction is run and rise: DI0,1 gives 90 degrees; both zero, missing or unsound
            // give 0.
            labelAngle_ = p.size() >= 2 && Sound(p[0]) && Sound(p[1]) && (p[0] || p[1])
                              ? std::atan2(p[1], p[0])
                              : 0;
        }
        // Every other instruction: its parameters are read and dropped.
    }

    // Coordinates must be finite and under 1e8 in size; anything else is dropped rather than
    // drawn.
    static bool Sound(double v) { return std::isfinite(v) && std::fabs(v) < CoordinateLimit; }

    double ScaleX() const {
        // Plotter units per user unit: with P1.x 0, P2.x 10000 and SC 0,100, each user unit is 100
        // plotter units. Unscaled, or with equal bounds, it is 1.
        return scaled_ && sc_[1] != sc_[0] ? (p2_.x - p1_.x) / (sc_[1] - sc_[0]) : 1;
    }
    double ScaleY() const {
        return scaled_ && sc_[3] != sc_[2] ? (p2_.y - p1_.y) / (sc_[3] - sc_[2]) : 1;
    }
    PlotPoint Absolute(double x, double y) const {
        if (!scaled_)
            return {x, y};
        // Maps a user coordinate so that the SC minimum lands on P1.
        return {p1_.x + (x - sc_[0]) * ScaleX(), p1_.y + (y - sc_[2]) * ScaleY()};
    }
    PlotPoint Relative(double dx, double dy) const {
        // Relative moves use only the scale factor, never the P1 offset.
        return {position_.x + dx * ScaleX(), position_.y + dy * ScaleY()};
    }

    void Pairs(const std::vector<double>& p, bool absolute) {
        // A trailing odd number is ignored, and an unsound pair is skipped while the rest still
        // move.
        for (size_t i = 0; i + 1 < p.size(); i += 2) {
            if (!Sound(p[i]) || !Sound(p[i + 1]))
                continue;
            MoveTo(absolute ? Absolute(p[i], p[i + 1]) : Relative(p[i], p[i + 1]), penDown_);
        }
    }

    void MoveTo(PlotPoint to, bool draw) {
        if (!Sound(to.x) || !Sound(to.y))
            return;
        // In polygon mode moves only fill the buffer; otherwise a drawn move with pen 0, or a
        // pen-up move, ends the open path. The position is updated in every case.
        if (polygonMode_)
            AddToPolygon(to, draw);
        else if (draw && pen_ != 0)
            LineTo(to);
        else
            EndPath();
        position_ = to;
    }

    // Draws from the pen's position to the point in the current line type.
    void LineTo(PlotPoint to) {
        if (lineType_ == 0) {  // a dot at each end of every vector
            Dot(position_);
            Dot(to);
            return;
        }
        if (lineType_ == SolidLine) {
            SolidTo(to);
            return;
        }
        const double length = std::hypot(to.x - position_.x, to.y - position_.y);
        double pattern = PatternUnits();
        // A pattern shorter than one unit, which the negated test also catches when NaN, or a
        // zero-length vector is drawn solid.
        if (!(pattern >= MinPatternUnits) || length == 0) {
            SolidTo(to);
            return;
        }
        if (lineType_ < 0) {  // adaptive: whole patterns fit the vector
            // Example: a vector of 1000 units with a 300-unit pattern holds round(3.33) = 3
            // patterns of 333.3 units each.
            pattern = length / std::max(1.0, std::round(length / pattern));
            ClearResidue();
        }
        // LineType admits only -8..8, and 0 and 99 returned above, so the index is 0..7.
        const LinePattern& stretches = LinePatterns[std::abs(lineType_) - 1];
        const PlotPoint from = position_;
        auto at = [&](double d) {
            return PlotPoint{from.x + (to.x - from.x) * d / length,
                             from.y + (to.y - from.y) * d / length};
        };
        double done = 0;
        // Walks the vector stretch by stretch. Example, type 2 with a 100-unit pattern on a
        // 120-unit vector: 0..50 is drawn and its path ended, 50..100 skipped, 100..120 drawn, and
        // 20 units into the down stretch carry to the next vector.
        while (done < length && !plot_.truncated) {
            const double stretch = stretches.stretch[stretch_] * pattern / 100;
            // A 0% down stretch gives a step of 0, appending the same point twice, which EndPath
            // keeps as a dot.
            const double step = std::max(0.0, std::min(stretch - intoStretch_, length - done));
            // Even stretches are pen-down, odd ones pen-up.
            const bool down = stretch_ % 2 == 0;
            if (down) {
                if (current_.points.empty())
                    Append(at(done));
                Append(at(done + step));
            }
            done += step;
            intoStretch_ += step;
            if (intoStretch_ >= stretch) {
                intoStretch_ = 0;
                stretch_ = (stretch_ + 1) % stretches.count;
                if (down)
                    EndPath();
            }
        }
        // An adaptive pattern never carries over: the next vector starts a fresh pattern and path.
        if (lineType_ < 0) {
            EndPath();
            ClearResidue();
        }
    }

    void SolidTo(PlotPoint to) {
        // A fresh path starts at the pen's position; otherwise the point joins the open path.
        if (current_.points.empty())
            Append(position_);
        Append(to);
    }

    // Two equal points make a path EndPath keeps, so a dot is drawn.
    void Dot(PlotPoint at) {
        EndPath();
        Append(at);
        Append(at);
        EndPath();
    }

    double PatternUnits() const {
        // Example: the default 4% of the 12500-unit diagonal of a 10000 by 7500 window is 500
        // units; in mm, 4 gives 160 units.
        return patternInMm_ ? patternLength_ * UnitsPerMm
                            : patternLength_ / 100 * std::hypot(p2_.x - p1_.x, p2_.y - p1_.y);
    }

    void ClearResidue() {
        stretch_ = 0;
        intoStretch_ = 0;
    }

    void LineType(const std::vector<double>& p) {
        ClearResidue();
        // LT alone saves the current type and draws solid; LT99 restores the saved type, so LT2;
        // LT; LT99 is back to type 2. A repeated LT alone keeps the saved type.
        if (p.empty()) {
            if (lineType_ != SolidLine)
                previousLineType_ = lineType_;
            lineType_ = SolidLine;
            return;
        }
        if (!Sound(p[0]))
            return;
        const int type = static_cast<int>(p[0]);
        if (type == SolidLine) {
            lineType_ = previousLineType_;
            return;
        }
        if (type < -8 || type > 8 || (p.size() >= 2 && !(Sound(p[1]) && p[1] > 0)))
            return;  // refused as a whole, as plotters do
        if (p.size() >= 2)
            patternLength_ = p[1];
        // The unit flag changes only when given as exactly 0 or 1.
        if (p.size() >= 3 && (p[2] == 0 || p[2] == 1))
            patternInMm_ = p[2] == 1;
        lineType_ = type;
    }

    // PS length, width: the plot's size; P1 and P2 go to its corners.
    void PlotSize(const std::vector<double>& p) {
        if (p.empty()) {
            plotSize_ = DefaultP2;
        } else if (Sound(p[0]) && p[0] > 0) {
            // One sound positive value sets the length and keeps the previous width; an unusable
            // first value ignores the instruction entirely.
            plotSize_ = {p[0], p.size() >= 2 && Sound(p[1]) && p[1] > 0 ? p[1] : plotSize_.y};
        } else {
            return;
        }
        p1_ = {0, 0};
        p2_ = plotSize_;
        ClearResidue();
    }

    // CO "text": a comment, whatever it holds.
    void Comment() {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
        if (at_ < text_.size() && text_[at_] == '"') {
            const size_t close = text_.find('"', at_ + 1);
            // An unclosed quote swallows the rest of the text.
            at_ = close == std::string_view::npos ? text_.size() : close + 1;
        }
        if (at_ < text_.size() && text_[at_] == ';')
            ++at_;
    }

    // PE: a polyline of coordinates encoded in base 64 (or 32 after the flag 7), relative
    // unless flagged '=', drawn unless flagged '<'; ':' selects a pen, '>' sets the number of
    // fractional bits.
    void Encoded() {
        // '=' and '<' apply to the next coordinate pair only; the 7-bit flag, the fraction and the
        // pen last for the rest of this PE.
        bool sevenBit = false, absoluteNext = false, penUpNext = false;
        double fraction = 1;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            double value = 0, y = 0;
            if (c == ';') {
                ++at_;
                return;
            } else if (c == '7') {
                ++at_;
                sevenBit = true;
            } else if (c == '=' || c == '<') {
                ++at_;
                (c == '=' ? absoluteNext : penUpNext) = true;
            } else if (c == ':' || c == '>') {
                ++at_;
                if (!EncodedNumber(sevenBit, value))
                    return;
                if (c == '>') {
                    // '>' with 3 divides later coordinates by 2^3 = 8; the bit count is held to
                    // 0..26.
                    fraction = std::ldexp(1.0, static_cast<int>(std::clamp(value, 0.0, 26.0)));
                } else {
                    EndPath();
                    pen_ = static_cast<int>(std::clamp(value, -1e6, 1e6));
                    ClearResidue();
                }
            } else if (IsEncodedDigit(c, sevenBit)) {
                // A pair needs both numbers; if the encoding ends between them, PE ends and Run
                // resumes at the byte that stopped it.
                if (!EncodedNumber(sevenBit, value) || !EncodedNumber(sevenBit, y))
                    return;
                value /= fraction;
                y /= fraction;
                if (Sound(value) && Sound(y))
                    MoveTo(absoluteNext ? Absolute(value, y) : Relative(value, y), !penUpNext);
                absoluteNext = penUpNext = false;
            } else {
                ++at_;  // line breaks and stray bytes inside the encoding
            }
        }
    }

    static bool IsEncodedDigit(char c, bool sevenBit) {
        const auto u = static_cast<unsigned char>(c);
        // Seven-bit digits are bytes 63 to 126; eight-bit ones add 191 to 254.
        return sevenBit ? u >= 63 && u <= 126 : (u >= 63 && u <= 126) || (u >= 191 && u <= 254);
    }

    // One encoded number: digits low first, the last one marked as such, the lowest bit of
    // the whole the sign. False when the encoding ends before the number does.
    bool EncodedNumber(bool sevenBit, double& value) {
        // Example in base 64: bytes 67 then 192 give 4 + 1*64 = 68, even, so 34; the single byte
        // 196 gives 5, odd, so -2.
        double magnitude = 0, weight = 1;
        const double base = sevenBit ? 32 : 64;
        while (at_ < text_.size()) {
            const auto u = static_cast<unsigned char>(text_[at_]);
            const bool last = sevenBit ? u >= 95 && u <= 126 : u >= 191 && u <= 254;
            const bool more = sevenBit ? u >= 63 && u <= 94 : u >= 63 && u <= 126;
            if (!last && !more) {
                // These bytes start the next PE element, so they end the number without being
                // consumed; other bytes, such as line breaks, are skipped.
                if (u == ';' || u == ':' || u == '<' || u == '=' || u == '>' || u == '7')
                    return false;
                ++at_;
                continue;
            }
            ++at_;
            magnitude += (u - (last ? (sevenBit ? 95 : 191) : 63)) * weight;
            if (last) {
                const double whole = std::floor(magnitude / 2);
                value = std::fmod(magnitude, 2) == 1 ? -whole : whole;
                return true;
            }
            // The weight stops growing past 1e30, keeping it finite for overlong digit runs.
            if (weight < 1e30)
                weight *= base;
        }
        return false;
    }

    // PM0 starts a polygon at the pen's position, PM1 closes a ring and starts the next,
    // PM2 closes it and ends polygon mode. Moves in polygon mode only add to the polygon.
    void PolygonMode(const std::vector<double>& p) {
        // PM without a sound parameter counts as PM0; PM1 and PM2 do nothing outside polygon mode.
        const int step = p.empty() || !Sound(p[0]) ? 0 : static_cast<int>(p[0]);
        if (step == 0) {
            EndPath();
            // The first ring starts with the pen's position, and the point count restarts at 1.
            polygon_.assign(1, {position_});
            polygonPoints_ = 1;
            polygonMode_ = true;
        } else if (polygonMode_) {
            if (step == 1)
                polygon_.emplace_back();
            else if (step == 2)
                polygonMode_ = false;
        }
    }

    // A pen-up move starts a new ring; the polygon's points count against the limit.
    void AddToPolygon(PlotPoint to, bool draw) {
        // Hitting the limit sets truncated, which stops Run, as Append does for paths.
        if (polygonPoints_ >= maxPoints_) {
            plot_.truncated = true;
            return;
        }
        // A drawn move into an empty ring first adds the pen's position, so the ring starts where
        // the pen was.
        if (!draw || polygon_.empty())
            polygon_.emplace_back();
        if (draw && polygon_.back().empty())
            polygon_.back().push_back(position_);
        polygon_.back().push_back(to);
        polygonPoints_ += 2;
    }

    // The rings of the polygon with at least three corners, each closed.
    std::vector<std::vector<PlotPoint>> PolygonRings() const {
        std::vector<std::vector<PlotPoint>> rings;
        for (const std::vector<PlotPoint>& ring : polygon_) {
            // Rings with fewer than three points, empty ones included, are dropped; a triangle A,
            // B, C comes back as A, B, C, A.
            if (ring.size() < 3)
                continue;
            rings.push_back(ring);
            if (ring.back().x != ring.front().x || ring.back().y != ring.front().y)
                rings.back().push_back(ring.front());
        }
        return rings;
    }

    void EdgePolygon() {
        if (pen_ == 0)
            return;
        // Outlines each ring in the current line type and puts the pen back where it was.
        const PlotPoint pen = position_;
        for (const std::vector<PlotPoint>& ring : PolygonRings()) {
            EndPath();
            position_ = ring.front();
            for (size_t i = 1; i < ring.size(); ++i) {
                LineTo(ring[i]);
                position_ = ring[i];
            }
        }
        EndPath();
        position_ = pen;
    }

    void FillPolygon(bool winding) {
        if (pen_ == 0)
            return;
        EndPath();
        // All rings go into one filled path, with rings listing how many points each holds.
        for (const std::vector<PlotPoint>& ring : PolygonRings()) {
            const size_t before = current_.points.size();
            for (const PlotPoint& point : ring)
                Append(point);
            if (current_.points.size() - before != ring.size()) {  // the point limit was hit
                // The partial ring is removed so points and ring sizes still agree; Append has
                // already set truncated.
                current_.points.resize(before);
                break;
            }
            current_.rings.push_back(static_cast<uint32_t>(ring.size()));
        }
        // A single ring is stored with an empty rings list.
        if (current_.rings.size() == 1)
            current_.rings.clear();
        current_.filled = true;
        current_.windingFill = winding;
        EndPath();
    }

    void Scale(const std::vector<double>& p) {
        // SC with fewer than four sound numbers switches scaling off.
        if (p.size() < 4 || !std::all_of(p.begin(), p.begin() + 4, Sound)) {
            scaled_ = false;
            return;
        }
        const int type = p.size() >= 5 && Sound(p[4]) ? static_cast<int>(p[4]) : 0;
        // Example: with P1-P2 10000 units wide and SC 0,10,0,10,2, the x maximum becomes 1000, so
        // ScaleX is 10. Any other type takes the four numbers as x min, x max, y min, y max.
        if (type == 2) {  // point factor: xmin, xfactor, ymin, yfactor
            if (p[1] == 0 || p[3] == 0)
                return;
            sc_[0] = p[0];
            sc_[1] = p[0] + (p2_.x - p1_.x) / p[1];
            sc_[2] = p[2];
            sc_[3] = p[2] + (p2_.y - p1_.y) / p[3];
        } else {
            std::copy(p.begin(), p.begin() + 4, sc_);
        }
        scaled_ = true;
    }

    void Points(const std::vector<double>& p) {
        if (p.size() >= 4 && std::all_of(p.begin(), p.begin() + 4, Sound)) {
            p1_ = {p[0], p[1]};
            p2_ = {p[2], p[3]};
        } else if (p.size() >= 2 && Sound(p[0]) && Sound(p[1])) {
            // IP with two numbers moves P1 and shifts P2 by the same amount, keeping the window's
            // size.
            p2_ = {p2_.x - p1_.x + p[0], p2_.y - p1_.y + p[1]};
            p1_ = {p[0], p[1]};
        } else {
            p1_ = {0, 0};
            p2_ = plotSize_;
        }
    }

    static int Segments(double sweepDegrees, double chordDegrees) {
        // Example: a full circle with a 5-degree chord takes 72 pieces; a chord under 0.5 degree
        // or unusable falls back to 5, and the count stays within 1..3600.
        const double chord = Sound(chordDegrees) && std::fabs(chordDegrees) >= 0.5
                                 ? std::min(std::fabs(chordDegrees), 180.0)
                                 : 5.0;
        return std::clamp(static_cast<int>(std::ceil(std::fabs(sweepDegrees) / chord)), 1,
                          MaxArcSegments);
    }

    void Circle(const std::vector<double>& p) {
        if (p.empty() || !Sound(p[0]) || pen_ == 0)
            return;
        // The radius is scaled by the X factor alone.
        const double r = std::fabs(p[0] * ScaleX());
        const int segments = Segments(360, p.size() >= 2 ? p[1] : 5);
        const PlotPoint center = position_;
        // In polygon mode the circle becomes its own ring; the empty rings added around it keep
        // other moves from joining it and are dropped by PolygonRings.
        if (polygonMode_) {  // a ring of its own
            polygon_.emplace_back();
            for (int i = 0; i <= segments; ++i) {
                const double a = 2 * std::numbers::pi * i / segments;
                AddToPolygon({center.x + r * std::cos(a), center.y + r * std::sin(a)}, i > 0);
            }
            polygon_.emplace_back();
            return;
        }
        EndPath();
        // Starts at angle 0 on the circle and comes back there, then returns the pen to the
        // centre.
        position_ = {center.x + r, center.y};
        for (int i = 1; i <= segments; ++i) {
            const double a = 2 * std::numbers::pi * i / segments;
            const PlotPoint point{center.x + r * std::cos(a), center.y + r * std::sin(a)};
            LineTo(point);
            position_ = point;
        }
        EndPath();
        position_ = center;
    }

    void Arc(const std::vector<double>& p, bool absolute) {
        if (p.size() < 3 || !Sound(p[0]) || !Sound(p[1]) || !Sound(p[2]))
            return;
        const PlotPoint center = absolute ? Absolute(p[0], p[1]) : Relative(p[0], p[1]);
        // The radius and start angle come from the pen's position around the centre; the sign of
        // the sweep sets the direction.
        const double radius = std::hypot(position_.x - center.x, position_.y - center.y);
        const double start = std::atan2(position_.y - center.y, position_.x - center.x);
        const double sweep = std::clamp(p[2], -360.0, 360.0) * std::numbers::pi / 180;
        const int segments = Segments(p[2], p.size() >= 4 ? p[3] : 5);
        for (int i = 1; i <= segments; ++i) {
            const double a = start + sweep * i / segments;
            // Each point goes through MoveTo, so the arc is drawn only with the pen down and
            // leaves the pen at its end.
            MoveTo({center.x + radius * std::cos(a), center.y + radius * std::sin(a)}, penDown_);
        }
    }

    void Rectangle(const std::vector<double>& p, bool absolute, bool filled) {
        if (p.size() < 2 || !Sound(p[0]) || !Sound(p[1]) || pen_ == 0)
            return;
        const PlotPoint corner = absolute ? Absolute(p[0], p[1]) : Relative(p[0], p[1]);
        const PlotPoint start = position_;
        // Example: from (0,0) to corner (10,5) the outline runs (10,0), (10,5), (0,5), (0,0).
        const PlotPoint around[] = {PlotPoint{corner.x, start.y}, corner,
                                    PlotPoint{start.x, corner.y}, start};
        EndPath();
        // A filled rectangle is one closed path of five points starting and ending at the pen's
        // position.
        if (filled) {
            current_.filled = true;
            Append(start);
            for (const PlotPoint point : around)
                Append(point);
        } else {
            for (const PlotPoint point : around) {
                LineTo(point);
                position_ = point;
            }
        }
        EndPath();
        position_ = start;
    }

    void Label() {
        // The text runs to the terminator, or to the end if there is none; the terminator is
        // consumed and never placed.
        const size_t end = text_.find(labelTerminator_, at_);
        const size_t stop = end == std::string_view::npos ? text_.size() : end;
        const std::string_view text = text_.substr(at_, stop - at_);
        at_ = end == std::string_view::npos ? text_.size() : end + 1;
        // With pen 0 the text is still consumed but not placed.
        if (pen_ == 0)
            return;
        // A carriage return goes back to the start of the line, a line feed one line down:
        // two character heights, as plotters space lines.
        const double c = std::cos(labelAngle_), s = std::sin(labelAngle_);
        PlotPoint lineStart = position_;
        std::string run;
        for (const char ch : text) {
            if (ch != '\r' && ch != '\n') {
                run.push_back(ch);
                continue;
            }
            LabelRun(run);
            if (ch == '\r') {
                position_ = lineStart;
            } else {
                // At angle 0 this is (0, -2h): with the default height, 215.2 units down.
                const PlotPoint down{2 * charHeight_ * s, -2 * charHeight_ * c};
                lineStart = {lineStart.x + down.x, lineStart.y + down.y};
                position_ = {position_.x + down.x, position_.y + down.y};
            }
        }
        LabelRun(run);
    }

    // Text on one line from the pen's position, which moves to its end.
    void LabelRun(std::string& text) {
        if (text.empty())
            return;
        PlotLabel label{Out(position_), std::move(text), charWidth_, charHeight_,
                        labelAngle_ + rotation_ * std::numbers::pi / 180};
        text.clear();
        // Characters advance by one and a half widths, as plotters space them.
        const double advance = 1.5 * charWidth_ * static_cast<double>(label.text.size());
        const PlotPoint end{position_.x + advance * std::cos(labelAngle_),
                            position_.y + advance * std::sin(labelAngle_)};
        // The bounds take the four corners of the text's box: start, end, and both raised by one
        // character height.
        plot_.bounds.Add(Out(position_));
        plot_.bounds.Add(Out(end));
        plot_.bounds.Add(Out({end.x - charHeight_ * std::sin(labelAngle_),
                              end.y + charHeight_ * std::cos(labelAngle_)}));
        plot_.bounds.Add(Out({position_.x - charHeight_ * std::sin(labelAngle_),
                              position_.y + charHeight_ * std::cos(labelAngle_)}));
        plot_.labels.push_back(std::move(label));
        position_ = end;
    }

    // A point of the plotter's coordinate system as the plot comes out: turned
    // anticlockwise by RO.
    PlotPoint Out(PlotPoint p) const {
        // Example: with RO 90, (100, 0) comes out as (0, 100).
        switch (rotation_) {
            case 90: return {-p.y, p.x};
            case 180: return {-p.x, -p.y};
            case 270: return {p.y, -p.x};
            default: return p;
        }
    }

    void Append(PlotPoint at) {
        // The limit counts points across all paths of the plot.
        if (plot_.pointCount >= maxPoints_) {
            plot_.truncated = true;
            return;
        }
        const PlotPoint point = Out(at);
        // A path takes the pen current at its first point.
        if (current_.points.empty())
            current_.pen = pen_;
        current_.points.push_back(point);
        plot_.bounds.Add(point);
        ++plot_.pointCount;
    }

    void EndPath() {
        // A path of one point is dropped.
        if (current_.points.size() >= 2)
            plot_.paths.push_back(std::move(current_));
        current_ = {};
    }

    std::string_view text_;
    size_t maxPoints_;
    size_t at_ = 0;
    HpglPlot plot_;
    PlotPath current_;
    PlotPoint position_{0, 0};
    bool penDown_ = false;
    bool absolute_ = true;
    // Starts at pen 1 so a file without SP still draws.
    int pen_ = 1;
    bool scaled_ = false;
    double sc_[4] = {0, 1, 0, 1};
    PlotPoint p1_{0, 0};
    PlotPoint p2_ = DefaultP2;
    PlotPoint plotSize_ = DefaultP2;
    int lineType_ = SolidLine;
    int previousLineType_ = SolidLine;
    double patternLength_ = 4;  // percent of the P1-P2 diagonal, or mm
    bool patternInMm_ = false;
    int rotation_ = 0;  // RO: 0, 90, 180 or 270 degrees
    bool polygonMode_ = false;
    std::vector<std::vector<PlotPoint>> polygon_;  // the polygon buffer's rings
    // Counted apart from the plot's points, but against the same limit.
    size_t polygonPoints_ = 0;
    int stretch_ = 0;  // where the pattern stands, carried from one vector to the next
    double intoStretch_ = 0;
    char labelTerminator_ = '\x03';
    double charWidth_ = 0;
    double charHeight_ = 0;
    double labelAngle_ = 0;
};

}  // namespace

void PlotBounds::Add(PlotPoint point) {
    // The first point sets every side, so empty bounds never mix in stale values.
    if (empty) {
        minX = maxX = point.x;
        minY = maxY = point.y;
        empty = false;
        return;
    }
    minX = std::min(minX, point.x);
    maxX = std::max(maxX, point.x);
    minY = std::min(minY, point.y);
    maxY = std::max(maxY, point.y);
}

// maxPoints bounds the points of paths and of the polygon buffer; once reached, the plot comes
// back truncated.
HpglPlot ReadHpgl(std::string_view text, size_t maxPoints) {
    return Parser(text, maxPoints).Run();
}

void PlotSizeInUnits(const HpglPlot& plot, int32_t size[2]) {
    size[0] = size[1] = 0;
    if (plot.bounds.empty)
        return;
    // Example: bounds from 0 to 99.2 give a side of 100 units; a flat line gives 0, raised to 1
    // below.
    const double w = std::ceil(plot.bounds.maxX - plot.bounds.minX);
    const double h = std::ceil(plot.bounds.maxY - plot.bounds.minY);
    // A straight line still needs one unit of the other side to be seen.
    size[0] = static_cast<int32_t>(std::clamp(w, 1.0, 2e9));
    size[1] = static_cast<int32_t>(std::clamp(h, 1.0, 2e9));
}

}  // namespace lumacarve
