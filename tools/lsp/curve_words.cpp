#include "tools/lsp/curve_words.h"

#include "tools/i18n/messages.h"

#include <cmath>
#include <numbers>

namespace scenario::tool::lsp {

namespace {

// Degrees to a tenth, halves to even, with a point whatever the locale.
std::string tenths(double degrees) {
    const auto t = static_cast<int64_t>(std::nearbyint(degrees * 10.0));
    return std::to_string(t / 10) + "." + std::to_string(t % 10);
}

}  // namespace

std::string curve_words(const compiled_sources& pair, int32_t keyword_field, i18n::language l) {
    for (const curve_trace& c : pair.log.curves) {
        if (c.keyword_field != keyword_field)
            continue;
        if (c.curvature == 0.0)
            return {};
        // The plan starts heading along +y: a positive curvature turns it
        // towards +x, clockwise, to the right.
        const double k = std::fabs(c.curvature);
        const bool right = c.curvature > 0;
        const int64_t radius = static_cast<int64_t>(std::nearbyint(1.0 / k));
        if (c.curved_steps == 0)
            return right ? i18n::say(l,
                                     "It turns right, radius {radius} m; it turns through nothing: the curve "
                                     "before it already reached its end.",
                                     {{"radius", radius}})
                         : i18n::say(l,
                                     "It turns left, radius {radius} m; it turns through nothing: the curve "
                                     "before it already reached its end.",
                                     {{"radius", radius}});
        // Each curved step turns the heading by atan(k): the plan rotates its
        // last step and never shortens it back to a metre.
        const double degrees = c.curved_steps * std::atan(k) * 180.0 / std::numbers::pi;
        return right
                   ? i18n::say(l, "It turns right, radius {radius} m, through {degrees}° over {length} m.",
                               {{"radius", radius}, {"degrees", tenths(degrees)}, {"length", c.curved_steps}})
                   : i18n::say(
                         l, "It turns left, radius {radius} m, through {degrees}° over {length} m.",
                         {{"radius", radius}, {"degrees", tenths(degrees)}, {"length", c.curved_steps}});
    }
    return {};
}

}  // namespace scenario::tool::lsp
