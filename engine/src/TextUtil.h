#pragma once

#include "engine/src/Workings.h"
#include "hushlattice/OuterSpaces.h"

#include <string>
#include <string_view>

namespace hushlattice::engine {

// A title of more than 32 characters cut to its first 32, with the spaces that then end it removed.
inline std::u16string CutToNameLength(std::u16string name) {
    constexpr std::size_t kMaxNameLength = 32;
    if (name.size() > kMaxNameLength) {
        name.resize(kMaxNameLength);
        name.erase(name.find_last_not_of(u' ') + 1);
    }
    return name;
}

// True when the application title names this program, whatever its letter case.
inline bool IsOwnTitle(std::u16string_view title) {
    constexpr std::u16string_view kOwnTitle = u"hushlattice";
    if (title.size() != kOwnTitle.size())
        return false;
    for (std::size_t index = 0; index < title.size(); ++index) {
        char16_t character = title[index];
        if (character >= u'A' && character <= u'Z')
            character = static_cast<char16_t>(character - u'A' + u'a');
        if (character != kOwnTitle[index])
            return false;
    }
    return true;
}

} // namespace hushlattice::engine
