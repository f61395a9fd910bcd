#include "tools/render/label_placement.h"

#include <algorithm>
#include <cmath>

namespace scenario::tool {

std::string label_text(std::string_view utf8) {
    std::string out;
    for (const char c : utf8) {
        if (c != ' ')
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

double label_width(std::size_t characters, double font_size) {
    return monospace_advance * font_size * static_cast<double>(std::max<std::size_t>(characters, 1)) + 2;
}

double label_height(double font_size) {
    return font_size * 1.25;
}

namespace {

bool inside(const box& b, const box& frame) {
    return b.x0 >= frame.x0 && b.x1 <= frame.x1 && b.y0 >= frame.y0 && b.y1 <= frame.y1;
}

// The box moved the least that lies inside the frame (when it fits at all).
box shifted_inside(box b, const box& frame) {
    const double dx = b.x0 < frame.x0 ? frame.x0 - b.x0 : b.x1 > frame.x1 ? frame.x1 - b.x1 : 0;
    const double dy = b.y0 < frame.y0 ? frame.y0 - b.y0 : b.y1 > frame.y1 ? frame.y1 - b.y1 : 0;
    return {b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy};
}

double overlap(const box& a, const box& b) {
    const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const double h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return w > 0 && h > 0 ? w * h : 0;
}

// Whether the segment from a to b passes through the box (Liang-Barsky clip).
bool segment_crosses(point a, point b, const box& r) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.x0, r.x1 - a.x, a.y - r.y0, r.y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

}  // namespace

bool line_crosses(const std::vector<point>& line, const box& b) {
    if (line.size() == 1)
        return segment_crosses(line[0], line[0], b);
    for (std::size_t i = 1; i < line.size(); ++i) {
        const point a = line[i - 1], c = line[i];
        if (std::max(a.x, c.x) < b.x0 || std::min(a.x, c.x) > b.x1 || std::max(a.y, c.y) < b.y0 ||
            std::min(a.y, c.y) > b.y1)
            continue;
        if (segment_crosses(a, c, b))
            return true;
    }
    return false;
}

std::vector<placed_label> place_labels(const box& frame, const std::vector<box>& marks,
                                       const std::vector<label_request>& requests,
                                       const std::vector<std::vector<point>>& lines) {
    std::vector<box> taken = marks;
    std::vector<placed_label> out;
    out.reserve(requests.size());
    for (const label_request& r : requests) {
        const double w = label_width(r.characters, r.font_size);
        const double h = label_height(r.font_size);
        const double x = r.at.x, y = r.at.y;
        std::vector<box> candidates = {
            {x + 8, y - h / 2, x + 8 + w, y + h / 2}, {x - 8 - w, y - h / 2, x - 8, y + h / 2},
            {x + 4, y - 6 - h, x + 4 + w, y - 6},     {x + 4, y + 6, x + 4 + w, y + 6 + h},
            {x - 4 - w, y - 6 - h, x - 4, y - 6},     {x - 4 - w, y + 6, x - 4, y + 6 + h},
            {x - w / 2, y - 8 - h, x + w / 2, y - 8}, {x - w / 2, y + 8, x + w / 2, y + 8 + h},
        };
        if (r.required || r.away) {
            // Farther away, in rows above and below, first centred on the
            // point then to either side; each moved inside the frame.
            // A label that may stand away keeps within four rows of its point.
            const double rows = r.required ? std::ceil((frame.y1 - frame.y0) / (h + 2)) : 4;
            for (int k = 1; k <= rows; ++k)
                for (int side : {-1, 1}) {
                    const double y0 = side < 0 ? y - 8 - h - k * (h + 2) : y + 8 + k * (h + 2);
                    for (double dx : {-w / 2, 8.0, -w - 8})
                        candidates.push_back({x + dx, y0, x + dx + w, y0 + h});
                }
            for (box& c : candidates)
                c = shifted_inside(c, frame);
        }
        placed_label p;
        double least = -1;
        std::size_t chosen = 0;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const box& c = candidates[i];
            if (!inside(c, frame))
                continue;
            // Overlapping a label or mark weighs more than any crossing.
            double sum = 0;
            for (const box& t : taken)
                sum += overlap(c, t) * 1e6;
            for (const std::vector<point>& l : lines)
                if (line_crosses(l, {c.x0 - 1, c.y0 - 1, c.x1 + 1, c.y1 + 1}))
                    sum += 1;
            // The line that ties a label set away to its point passes under
            // no other label (the boxes around the point itself aside).
            const point end{std::clamp(x, c.x0, c.x1), std::clamp(y, c.y0, c.y1)};
            if (std::hypot(end.x - x, end.y - y) > 10)
                for (const box& t : taken)
                    if (!(x >= t.x0 && x <= t.x1 && y >= t.y0 && y <= t.y1) && line_crosses({{x, y}, end}, t))
                        sum += 1e6;
            if (least < 0 || sum < least) {
                least = sum;
                chosen = i;
            }
            if (sum == 0)
                break;
        }
        if (least == 0 || (r.required && least > 0)) {
            const box& c = candidates[chosen];
            p.drawn = true;
            p.area = c;
            p.x = c.x0 + 1;
            p.baseline = c.y0 + r.font_size;
            // Away from the point when the box's nearest corner or edge is
            // farther than the places beside it.
            p.leader = std::hypot(std::clamp(x, c.x0, c.x1) - x, std::clamp(y, c.y0, c.y1) - y) > 10;
            taken.push_back(c);
        }
        out.push_back(p);
    }
    return out;
}

}  // namespace scenario::tool
