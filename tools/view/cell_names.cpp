// The tables these names come from are written in English only, below the
// catalogue: the names are marked for it here, where the page shows them.
#include "tools/view/cell_names.h"

#include "tools/i18n/messages.h"

namespace scenario::view {

namespace {

using i18n::to_translate;

constexpr std::string_view names[] = {
    // A cell's kind.
    to_translate("identity stamps"),
    to_translate("unknown kind"),
    to_translate("free cell"),
    to_translate("signal"),
    to_translate("slowdown end"),
    to_translate("slowdown start"),
    to_translate("slowdown advance cell"),
    to_translate("slowdown approach cell"),
    to_translate("maximum-speed board"),
    to_translate("station stop cell"),
    to_translate("tunnel lamp mark"),
    to_translate("mark (abbattimento point with a value)"),
    to_translate("abbattimento point without a value"),
    to_translate("tunnel-name board"),
    // The item that stands in it.
    to_translate("route length"),
    to_translate("kilometric progressive"),
    to_translate("scenery value"),
    to_translate("signal repetition"),
    to_translate("gradient"),
    to_translate("curve"),
    to_translate("tunnel"),
    to_translate("braked mass"),
    to_translate("number of coaches"),
    to_translate("speed limit"),
    to_translate("adhesion"),
    to_translate("clock"),
    to_translate("sand"),
    to_translate("slowdown"),
    to_translate("abbattimento point"),
    to_translate("station"),
};

}  // namespace

std::string_view cell_panel_name(i18n::language l, std::string_view english) {
    for (std::string_view name : names)
        if (name == english)
            return i18n::translate(l, name);
    return english;
}

}  // namespace scenario::view
