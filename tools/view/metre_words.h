// What the page says at any metre along the route: its km, height and gradient.
#pragma once

#include "tools/view/view_model.h"

namespace scenario::view {

// The metre (rounded, kept within the drawn route), its km in words, the
// height between the profile's cells, the gradient there (null past the
// last stretch), and "km · height · gradient · " as the profile's hover
// opens. The page asks for it and never works a km or a height out itself.
json metre_json(const compiled_view& v, double metre);

// A height to the metre ("312 m") and a gradient with its sign ("+12"), as
// the profile's scales write them.
std::string height_words(double metres);
std::string gradient_words(int per_mille);

// The kilometre marks of a route `length` metres long, one a kilometre from
// its start: [metre, "6 km"]. The page draws every n-th of them.
json km_marks_json(int64_t length);

}  // namespace scenario::view
