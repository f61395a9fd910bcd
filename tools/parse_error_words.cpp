// The parser's messages are built from English pieces and a few values; each
// known shape is a whole sentence here, its values read back from the message
// by the shape's fixed words and filled into the translation.
#include "tools/parse_error_words.h"

#include "tools/i18n/messages.h"

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace scenario::tool {

namespace {

struct message_shape {
    CLI::ExitCodes kind;
    std::string_view english;  // the parser's wording, its values as placeholders
};

// Every complaint a command's options can draw from the parser, more specific
// shapes of a kind before more general ones.
constexpr message_shape shapes[] = {
    {CLI::ExitCodes::RequiredError, i18n::to_translate("{option} is required")},
    {CLI::ExitCodes::ExtrasError, i18n::to_translate("The following argument was not expected: {arguments}")},
    {CLI::ExitCodes::ExtrasError,
     i18n::to_translate("The following arguments were not expected: {arguments}")},
    {CLI::ExitCodes::ArgumentMismatch,
     i18n::to_translate("{option}: At least {count} required but received {given}")},
    {CLI::ExitCodes::ArgumentMismatch,
     i18n::to_translate("{option}: At Most {count} required but received {given}")},
    {CLI::ExitCodes::ArgumentMismatch,
     i18n::to_translate("Expected exactly {count} arguments to {option}, got {given}")},
    {CLI::ExitCodes::ArgumentMismatch,
     i18n::to_translate("Expected at least {count} arguments to {option}, got {given}")},
    {CLI::ExitCodes::ArgumentMismatch, i18n::to_translate("{option} was given a disallowed flag override")},
    {CLI::ExitCodes::ArgumentMismatch, i18n::to_translate("{option}: {count} required {type} missing")},
    {CLI::ExitCodes::ConversionError, i18n::to_translate("Could not convert: {option} = {values}")},
    {CLI::ExitCodes::ConversionError,
     i18n::to_translate("The value {value} is not an allowed value for {option}")},
    {CLI::ExitCodes::ConversionError, i18n::to_translate("{option}: too many inputs for a flag")},
    {CLI::ExitCodes::ConversionError, i18n::to_translate("{option}: Should be true/false or a number")},
    {CLI::ExitCodes::ValidationError,
     i18n::to_translate("{option}: Value {value} not in range {min} to {max}")},
    {CLI::ExitCodes::RequiresError, i18n::to_translate("{option} requires {other}")},
    {CLI::ExitCodes::ExcludesError, i18n::to_translate("{option} excludes {other}")},
};

// The names a shape's placeholders may have.
constexpr std::string_view names[] = {"option", "other", "arguments", "value", "values",
                                      "min",    "max",   "count",     "given", "type"};
constexpr std::size_t name_count = std::size(names);

using values = std::vector<std::string>;  // by the index of the name in `names`

// The values of `shape`'s placeholders in `message`, or none when the message
// is not of that shape. A placeholder takes the text up to the first place
// where the shape's next fixed words follow; the last one takes the rest.
std::optional<values> read_back(std::string_view shape, std::string_view message) {
    values found(name_count);
    std::size_t at = 0;  // in message
    std::size_t i = 0;   // in shape
    while (i < shape.size()) {
        const std::size_t open = shape.find('{', i);
        const std::string_view fixed = shape.substr(i, open == std::string_view::npos ? open : open - i);
        if (message.compare(at, fixed.size(), fixed) != 0)
            return std::nullopt;
        at += fixed.size();
        if (open == std::string_view::npos)
            return at == message.size() ? std::optional<values>(found) : std::nullopt;
        const std::size_t close = shape.find('}', open);
        const std::string_view name = shape.substr(open + 1, close - open - 1);
        std::size_t index = 0;
        while (index < name_count && names[index] != name)
            ++index;
        i = close + 1;
        const std::size_t next_open = shape.find('{', i);
        const std::string_view next_fixed =
            shape.substr(i, next_open == std::string_view::npos ? next_open : next_open - i);
        const std::size_t end = i == shape.size() ? message.size() : message.find(next_fixed, at);
        if (end == std::string_view::npos || index == name_count)
            return std::nullopt;
        found[index] = std::string(message.substr(at, end - at));
        at = end;
    }
    return at == message.size() ? std::optional<values>(found) : std::nullopt;
}

}  // namespace

std::string parse_error_words(i18n::language l, int kind, std::string_view english) {
    if (l == i18n::language::english)
        return std::string(english);
    for (const message_shape& s : shapes) {
        if (static_cast<int>(s.kind) != kind)
            continue;
        if (const std::optional<values> v = read_back(s.english, english))
            return i18n::fill(i18n::translate(l, s.english), {{names[0], (*v)[0]},
                                                              {names[1], (*v)[1]},
                                                              {names[2], (*v)[2]},
                                                              {names[3], (*v)[3]},
                                                              {names[4], (*v)[4]},
                                                              {names[5], (*v)[5]},
                                                              {names[6], (*v)[6]},
                                                              {names[7], (*v)[7]},
                                                              {names[8], (*v)[8]},
                                                              {names[9], (*v)[9]}});
    }
    return std::string(english);
}

}  // namespace scenario::tool
