/*
 * Converts line breaks between the engine's CR LF form and the bare LF that text boxes use, one
 * UTF-16 unit at a time.
 */
#include "text/LineBreaks.h"

namespace hushlattice::text {

std::u16string withCrLfBreaks(std::u16string_view text) {
    std::u16string engineText;
    engineText.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        // An LF gets a CR added only when none comes right before it, so existing CR LF pairs are
        // not doubled; a lone CR is copied as it stands.
        if (text[index] == u'\n' && (index == 0 || text[index - 1] != u'\r'))
            engineText += u'\r';
        engineText += text[index];
    }
    return engineText;
}

std::u16string withLfBreaks(std::u16string_view text) {
    std::u16string boxText;
    boxText.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        // A CR is dropped only when an LF follows it, so a lone CR survives.
        if (!(text[index] == u'\r' && index + 1 < text.size() && text[index + 1] == u'\n'))
            boxText += text[index];
    }
    return boxText;
}

} // namespace hushlattice::text
