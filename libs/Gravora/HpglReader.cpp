#include "libs/Gravora/HpglReader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumacarve {

namespace {

constexpr double CoordinateLimit = 1e8;  // plotter units; beyond is garbage, not a plot
constexpr int MaxArcSegments = 3600;
constexpr double UnitsPerCm = 400;

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

class Parser {
public:
    Parser(std::string_view text, size_t maxPoints) : text_(text), maxPoints_(maxPoints) {
        Reset();
    }

    HpglPlot Run() {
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
        EndPath();
        return std::move(plot_);
    }

private:
    void Reset() {
        EndPath();
        penDown_ = false;
        absolute_ = true;
        scaled_ = false;
        p1_ = {0, 0};
        p2_ = {10000, 7500};
        labelTerminator_ = '\x03';
        charWidth_ = 0.187 * UnitsPerCm;
        charHeight_ = 0.269 * UnitsPerCm;
        labelAngle_ = 0;
    }

    // Numbers after a mnemonic, up to the next instruction or ';'.
    std::vector<double> Parameters() {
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
        return digits ? sign * value / scale : std::nan("");
    }

    void SkipEscape() {
        // Device control: ESC . letter [parameters] [:]
        at_ += 1;
        if (at_ < text_.size() && text_[at_] == '.')
            at_ += 2;
        while (at_ < text_.size() &&
               ((text_[at_] >= '0' && text_[at_] <= '9') || text_[at_] == ';'))
            ++at_;
        if (at_ < text_.size() && text_[at_] == ':')
            ++at_;
    }

    void Instruction(char a, char b) {
        const int code = a * 256 + b;
        auto is = [&](const char* name) { return code == name[0] * 256 + name[1]; };
        if (is("LB")) {
            Label();
            return;
        }
        if (is("DT")) {
            if (at_ < text_.size())
                labelTerminator_ = text_[at_++];
            if (at_ < text_.size() && text_[at_] == ';')
                ++at_;
            return;
        }
        const std::vector<double> p = Parameters();
        if (is("IN") || is("DF")) {
            Reset();
        } else if (is("SP")) {
            EndPath();
            pen_ = p.empty() ? 0 : static_cast<int>(p[0]);
        } else if (is("PU")) {
            EndPath();
            penDown_ = false;
            Pairs(p, absolute_);
        } else if (is("PD")) {
            penDown_ = true;
            Pairs(p, absolute_);
        } else if (is("PA")) {
            absolute_ = true;
            Pairs(p, true);
        } else if (is("PR")) {
            absolute_ = false;
            Pairs(p, false);
        } else if (is("SC")) {
            Scale(p);
        } else if (is("IP")) {
            Points(p);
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
            labelAngle_ = p.size() >= 2 && Sound(p[0]) && Sound(p[1]) && (p[0] || p[1])
                              ? std::atan2(p[1], p[0])
                              : 0;
        }
        // PS, LT and every other instruction: their parameters are read and dropped.
    }

    static bool Sound(double v) { return std::isfinite(v) && std::fabs(v) < CoordinateLimit; }

    double ScaleX() const {
        return scaled_ && sc_[1] != sc_[0] ? (p2_.x - p1_.x) / (sc_[1] - sc_[0]) : 1;
    }
    double ScaleY() const {
        return scaled_ && sc_[3] != sc_[2] ? (p2_.y - p1_.y) / (sc_[3] - sc_[2]) : 1;
    }
    PlotPoint Absolute(double x, double y) const {
        if (!scaled_)
            return {x, y};
        return {p1_.x + (x - sc_[0]) * ScaleX(), p1_.y + (y - sc_[2]) * ScaleY()};
    }
    PlotPoint Relative(double dx, double dy) const {
        return {position_.x + dx * ScaleX(), position_.y + dy * ScaleY()};
    }

    void Pairs(const std::vector<double>& p, bool absolute) {
        for (size_t i = 0; i + 1 < p.size(); i += 2) {
            if (!Sound(p[i]) || !Sound(p[i + 1]))
                continue;
            const PlotPoint to = absolute ? Absolute(p[i], p[i + 1]) : Relative(p[i], p[i + 1]);
            if (!Sound(to.x) || !Sound(to.y))
                continue;
            if (penDown_ && pen_ != 0) {
                if (current_.points.empty())
                    Append(position_);
                Append(to);
            } else {
                EndPath();
            }
            position_ = to;
        }
    }

    void Scale(const std::vector<double>& p) {
        if (p.size() < 4 || !std::all_of(p.begin(), p.begin() + 4, Sound)) {
            scaled_ = false;
            return;
        }
        const int type = p.size() >= 5 && Sound(p[4]) ? static_cast<int>(p[4]) : 0;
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
            p2_ = {p2_.x - p1_.x + p[0], p2_.y - p1_.y + p[1]};
            p1_ = {p[0], p[1]};
        } else {
            p1_ = {0, 0};
            p2_ = {10000, 7500};
        }
    }

    static int Segments(double sweepDegrees, double chordDegrees) {
        const double chord = Sound(chordDegrees) && std::fabs(chordDegrees) >= 0.5
                                 ? std::min(std::fabs(chordDegrees), 180.0)
                                 : 5.0;
        return std::clamp(static_cast<int>(std::ceil(std::fabs(sweepDegrees) / chord)), 1,
                          MaxArcSegments);
    }

    void Circle(const std::vector<double>& p) {
        if (p.empty() || !Sound(p[0]) || pen_ == 0)
            return;
        const double r = std::fabs(p[0] * ScaleX());
        const int segments = Segments(360, p.size() >= 2 ? p[1] : 5);
        const bool wasDrawing = !current_.points.empty();
        EndPath();
        for (int i = 0; i <= segments; ++i) {
            const double a = 2 * std::numbers::pi * i / segments;
            Append({position_.x + r * std::cos(a), position_.y + r * std::sin(a)});
        }
        EndPath();
        if (wasDrawing)
            Append(position_);
    }

    void Arc(const std::vector<double>& p, bool absolute) {
        if (p.size() < 3 || !Sound(p[0]) || !Sound(p[1]) || !Sound(p[2]))
            return;
        const PlotPoint center = absolute ? Absolute(p[0], p[1]) : Relative(p[0], p[1]);
        const double radius = std::hypot(position_.x - center.x, position_.y - center.y);
        const double start = std::atan2(position_.y - center.y, position_.x - center.x);
        const double sweep = std::clamp(p[2], -360.0, 360.0) * std::numbers::pi / 180;
        const int segments = Segments(p[2], p.size() >= 4 ? p[3] : 5);
        const bool draw = penDown_ && pen_ != 0;
        if (draw && current_.points.empty())
            Append(position_);
        for (int i = 1; i <= segments; ++i) {
            const double a = start + sweep * i / segments;
            const PlotPoint point{center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
            if (draw)
                Append(point);
            position_ = point;
        }
    }

    void Rectangle(const std::vector<double>& p, bool absolute, bool filled) {
        if (p.size() < 2 || !Sound(p[0]) || !Sound(p[1]) || pen_ == 0)
            return;
        const PlotPoint corner = absolute ? Absolute(p[0], p[1]) : Relative(p[0], p[1]);
        const bool wasDrawing = !current_.points.empty();
        EndPath();
        current_.filled = filled;
        for (const PlotPoint point : {position_, PlotPoint{corner.x, position_.y}, corner,
                                      PlotPoint{position_.x, corner.y}, position_})
            Append(point);
        EndPath();
        if (wasDrawing)
            Append(position_);
    }

    void Label() {
        const size_t end = text_.find(labelTerminator_, at_);
        const size_t stop = end == std::string_view::npos ? text_.size() : end;
        std::string text(text_.substr(at_, stop - at_));
        at_ = end == std::string_view::npos ? text_.size() : end + 1;
        std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
        if (text.empty() || pen_ == 0)
            return;
        PlotLabel label{position_, text, charWidth_, charHeight_, labelAngle_};
        // Characters advance by one and a half widths, as plotters space them.
        const double advance = 1.5 * charWidth_ * static_cast<double>(text.size());
        const PlotPoint end_{position_.x + advance * std::cos(labelAngle_),
                             position_.y + advance * std::sin(labelAngle_)};
        plot_.bounds.Add(position_);
        plot_.bounds.Add(end_);
        plot_.bounds.Add({end_.x - charHeight_ * std::sin(labelAngle_),
                          end_.y + charHeight_ * std::cos(labelAngle_)});
        plot_.bounds.Add({position_.x - charHeight_ * std::sin(labelAngle_),
                          position_.y + charHeight_ * std::cos(labelAngle_)});
        plot_.labels.push_back(std::move(label));
        position_ = end_;
    }

    void Append(PlotPoint point) {
        if (plot_.pointCount >= maxPoints_) {
            plot_.truncated = true;
            return;
        }
        if (current_.points.empty())
            current_.pen = pen_;
        current_.points.push_back(point);
        plot_.bounds.Add(point);
        ++plot_.pointCount;
    }

    void EndPath() {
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
    int pen_ = 1;
    bool scaled_ = false;
    double sc_[4] = {0, 1, 0, 1};
    PlotPoint p1_{0, 0};
    PlotPoint p2_{10000, 7500};
    char labelTerminator_ = '\x03';
    double charWidth_ = 0;
    double charHeight_ = 0;
    double labelAngle_ = 0;
};

}  // namespace

void PlotBounds::Add(PlotPoint point) {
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

HpglPlot ReadHpgl(std::string_view text, size_t maxPoints) {
    return Parser(text, maxPoints).Run();
}

void PlotSizeInUnits(const HpglPlot& plot, int32_t size[2]) {
    size[0] = size[1] = 0;
    if (plot.bounds.empty)
        return;
    const double w = std::ceil(plot.bounds.maxX - plot.bounds.minX);
    const double h = std::ceil(plot.bounds.maxY - plot.bounds.minY);
    // A straight line still needs one unit of the other side to be seen.
    size[0] = static_cast<int32_t>(std::clamp(w, 1.0, 2e9));
    size[1] = static_cast<int32_t>(std::clamp(h, 1.0, 2e9));
}

}  // namespace lumacarve
