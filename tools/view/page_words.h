// The words of `scenario view`'s page in the author's language: the page's
// own English texts, looked up by the script by their English, and the
// language a page is shown in.
#pragma once

#include "tools/i18n/language.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace scenario::view {

// The language the page starts in: the tool's own when `--lang` was given,
// else the browser's Accept-Language when it names Italian or English, else
// the tool's own (from the environment).
struct page_language {
    i18n::language tool = i18n::language::english;
    bool told = false;  // --lang was given
};

// The language of one request: `asked` ("it" or "en", the page's switch)
// first, else as page_language says.
i18n::language request_language(const page_language& p, std::string_view accept_language,
                                std::string_view asked);

// {"lang": "it", "words": {English: text in l}} for every text the page's
// script writes itself; the page keeps the English of any text missing.
nlohmann::ordered_json page_words_json(i18n::language l);

}  // namespace scenario::view
