#pragma once

#include "text/MessageTexts.h"

#include <QString>
#include <cstdint>

namespace hushlattice::platform {

// What the windows and the command-line tool say about a hidden message, and how both measure it, in Qt's form;
// text/MessageTexts.h holds the texts and the rules.

using text::MinimumMessageBits;

QString noMessageText();  // the text holds no hidden message
QString tooShortText();   // the text has less than MinimumMessageBits of room
QString corruptionText(); // the message failed its check

// A share of the room in whole percent: up to the next whole number unless the fraction is below a thousandth.
// The room must not be 0.
std::int64_t sharePercent(std::int32_t bits, std::int32_t room);

// The text without its outer spaces, by the engine's rule (hushlattice/OuterSpaces.h), for Qt's strings.
QString trimSpaces(const QString& text);

} // namespace hushlattice::platform
