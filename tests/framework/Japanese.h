#pragma once

#include <cctype>
#include <string>
#include <string_view>

// Whether a text a user sees is Japanese: it has kana or kanji, and no
// word of Latin letters (a single letter, as in a mnemonic "(&Y)", is
// allowed). Names the text quotes, such as a file's path, are taken out
// first.
inline bool IsJapanese(std::string text, std::string_view quoted = {})
{
    if (!quoted.empty()) {
        for (std::size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted))
            text.erase(at, quoted.size());
    }
    bool hasJapanese = false;
    int letters = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            letters = std::isalpha(lead) ? letters + 1 : 0;
            if (letters >= 2)
                return false;
            ++i;
            continue;
        }
        letters = 0;
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        char32_t code = lead & (0xFF >> (length + 1));
        for (int k = 1; k < length && i + k < text.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const bool kana = code >= 0x3040 && code <= 0x30FF;
        const bool kanji = code >= 0x4E00 && code <= 0x9FFF;
        hasJapanese = hasJapanese || kana || kanji;
        i += length;
    }
    return hasJapanese;
}
