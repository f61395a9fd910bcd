// Where the labels of a drawing go: each near its point, wholly inside the
// drawing's frame, and touching no other label and no reserved mark.
#pragma once

#include "tools/render/plan_geometry.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scenario::tool {

// Labels are set in a monospace font whose every character advances 0.6 em
// (DejaVu Sans Mono, Liberation Mono and Courier all do), so a label's width
// is known without measuring: the SVG and the page both use this font.
constexpr double monospace_advance = 0.6;
constexpr const char* label_font_family = "DejaVu Sans Mono, Liberation Mono, Courier New, monospace";

// A text as a label shows it: without the spaces around it and with one
// space for a run of them, as SVG text is rendered, so the label's box counts
// only what is shown.
std::string label_text(std::string_view utf8);

// The box of `characters` characters at `font_size`, one pixel of air around.
double label_width(std::size_t characters, double font_size);
double label_height(double font_size);

struct label_request {
    point at;                    // the point labelled
    std::size_t characters = 0;  // of the text
    double font_size = 12;
    bool required = false;  // a required label is always placed; the others only where there is room
    bool away = false;      // an optional label may also stand away from its point, tied to it by a line
};

struct placed_label {
    bool drawn = false;
    box area{};                  // the label's box
    double x = 0, baseline = 0;  // the text's start (text-anchor start) and baseline
    bool leader = false;         // set away from its point: draw a line from the point to the box
};

// Places the labels in the order given (put the required ones first): the
// first free place of right, left, above and below the point and its
// corners; for a required label (or one that may stand away) then farther up
// and down, shifted sideways to stay inside the frame. A place is free when it
// overlaps no label or mark and no segment of `lines` (the track) crosses it.
// A required label goes where it overlaps least, crossing a line before
// overlapping a label, only when the frame has no free place left.
std::vector<placed_label> place_labels(const box& frame, const std::vector<box>& marks,
                                       const std::vector<label_request>& requests,
                                       const std::vector<std::vector<point>>& lines = {});

// Whether a segment of `line` passes through the box.
bool line_crosses(const std::vector<point>& line, const box& b);

}  // namespace scenario::tool
