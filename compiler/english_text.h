// Marks an English text of the compiler's (an error's description, a field's
// meaning) for the tool's catalogue of translations: the compiler keeps the
// English and depends on no catalogue; the tool translates the text where it
// shows it to an author.
#pragma once

namespace scenario {

constexpr const char* english_text(const char* text) {
    return text;
}

}  // namespace scenario
