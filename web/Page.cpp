// The page's way into the engine, libsodium's protection and the shared texts: each call takes the whole cover
// text as UTF-8 bytes (its byte-order mark and line breaks as they stand) and answers in JSON, or with the
// rewritten text. The text goes to the engine's reader and writer in the tool's blocks, through the same feeding
// as the tool's (text/CoverBlocks), and what a reading shows and whether a message fits are protection's show()
// and plan(), so that the page reads, decides and writes as the tool and the windows do; the page's script only
// presents the answers.

#include "hushlattice/MessageCodec.h"
#include "hushlattice/MessageCost.h"
#include "hushlattice/RandomDigits.h"
#include "hushlattice/SystemPlatform.h"
#include "protection/Plan.h"
#include "protection/ProtectedMessage.h"
#include "protection/Protection.h"
#include "protection/SecretBytes.h"
#include "protection/Shown.h"
#include "text/CoverBlocks.h"
#include "text/InfoLines.h"
#include "text/MessageTexts.h"
#include "text/ReadingJson.h"
#include "text/Unicode.h"
#include "text/Utf8Check.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <emscripten.h>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace hushlattice::web {

namespace {

// Tells the page how far a long text has come, as a fraction.
EM_JS(void, reportProgress, (double done), { Module["onProgress"] && Module["onProgress"](done); });

// A cover text as the tool reads a file: its byte-order mark set apart, the rest in blocks.
struct Cover {
    std::string_view byteOrderMark;
    std::string_view text;

    explicit Cover(std::string_view bytes) {
        if (bytes.starts_with(text::kByteOrderMark)) {
            byteOrderMark = text::kByteOrderMark;
            bytes.remove_prefix(text::kByteOrderMark.size());
        }
        text = bytes;
    }

    // The block at offset; the first, like the tool's, ends where the first read of the file ended.
    std::string_view blockAt(std::size_t offset) const {
        const std::size_t end =
            offset == 0 ? text::kCoverBlockBytes - byteOrderMark.size() : offset + text::kCoverBlockBytes;
        reportProgress(text.empty() ? 1.0 : double(offset) / double(text.size()));
        return text.substr(offset, end - offset);
    }

    // The blocks in order, as the engine's feeding takes them.
    text::NextBlock blocks() const {
        return [this, offset = std::size_t(0)]() mutable {
            const std::string_view block = blockAt(offset);
            offset += block.size();
            return block;
        };
    }
};

std::string writeCover(const Cover& cover, const engine::Stream& stream) {
    std::random_device seed;
    engine::GeneratorRandomDigits random(std::uint64_t(seed()) << 32 | seed());
    engine::MessageWriter<char> writer(stream, random, engine::LineBreaks::LineFeed);
    std::string out(cover.byteOrderMark);
    out.reserve(cover.byteOrderMark.size() + cover.text.size() * 5 / 4);
    const text::NextBlock next = cover.blocks();
    for (std::string_view block = next(); !block.empty(); block = next())
        writer.feed(block, out);
    writer.finish(out);
    reportProgress(1.0);
    return out;
}

// The engine's platform for the page: dates as the tool writes them without a locale, weekday first (Sunday, 13
// December 2026).
class PagePlatform : public engine::SystemPlatform {
public:
    std::u16string longDate(const engine::DateValue& value) const override {
        static constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                                      "Thursday", "Friday", "Saturday"};
        const std::u16string date = SystemPlatform::longDate(value);
        if (date.empty())
            return date;
        const std::chrono::weekday day{
            std::chrono::sys_days{std::chrono::year{value.year} / unsigned(value.month) / unsigned(value.day)}};
        return text::asciiText(kDayNames[day.c_encoding()]) + u", " + date;
    }
};

// A phrase of the tool's as a sentence of the page's: a capital first, a full stop at the end.
std::u16string sentence(std::u16string phrase) {
    if (!phrase.empty() && phrase.front() >= u'a' && phrase.front() <= u'z')
        phrase.front() = char16_t(phrase.front() - u'a' + u'A');
    return phrase + u'.';
}

// What every call leaves for the page: the answer, and the rewritten text.
std::string answer;
std::string output;

const char* answerWith(const nlohmann::json& json) {
    answer = json.dump();
    return answer.c_str();
}

// An answer that says what happened and what to say of it.
const char* outcome(std::string_view word, const std::u16string& text = {}) {
    nlohmann::json json{{"outcome", word}};
    if (!text.empty())
        json["text"] = text::toUtf8(text);
    return answerWith(json);
}

std::optional<protection::SecretBytes> passphraseOf(const char* bytes, std::size_t size, int given) {
    if (!given)
        return std::nullopt;
    return protection::SecretBytes(std::string_view(bytes, size));
}

// A number as the page writes it, in plain digits.
std::u16string plainNumber(std::int64_t value) {
    return text::asciiText(std::to_string(value));
}

// A number as the page's information lists write it: digits grouped by threes with commas (1,680).
std::u16string groupedNumber(std::int64_t value) {
    std::u16string digits = plainNumber(value < 0 ? -value : value);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, u',');
    return value < 0 ? u'-' + digits : digits;
}

// The words of the outcomes in the page's answers. The page never asks for NotProtected: it shows a plain message
// whatever passphrase comes with it.
std::string_view outcomeWord(protection::Outcome shown) {
    switch (shown) {
    case protection::Outcome::NoMessage:
        return "noMessage";
    case protection::Outcome::Sound:
        return "sound";
    case protection::Outcome::Repaired:
        return "repaired";
    case protection::Outcome::Damaged:
        return "damaged";
    case protection::Outcome::Locked:
        return "locked";
    case protection::Outcome::WrongPassphrase:
        return "wrongPassphrase";
    case protection::Outcome::DamagedUnopened:
        return "damagedUnopened";
    case protection::Outcome::NotProtected:
        return "notProtected";
    }
    return "failed";
}

// What the page says for an outcome; nothing for a sound message, whose state the page words itself.
std::u16string outcomeText(const protection::Shown& shown) {
    switch (shown.outcome) {
    case protection::Outcome::NoMessage:
        return text::nothingFoundText(shown.reading.bitsAvailable);
    case protection::Outcome::Repaired:
        return text::repairedText(shown.reading.repairs);
    case protection::Outcome::Damaged:
        return text::damagedText(shown.reading);
    case protection::Outcome::Locked:
        return text::lockedText();
    case protection::Outcome::WrongPassphrase:
        return text::wrongPassphraseSentence();
    case protection::Outcome::DamagedUnopened:
        return sentence(text::damagedUnopenedText(shown.reading));
    case protection::Outcome::Sound:
    case protection::Outcome::NotProtected:
        break;
    }
    return {};
}

// The room of a text, as the tool's capacity counts it.
std::string roomText(std::int32_t bits) {
    const std::size_t protectedBytes = protection::plaintextCapacity(bits);
    return std::to_string(bits) + " bits, room for " + std::to_string(engine::plainCharactersFitting(bits)) +
           " characters of plain letters; " +
           (protectedBytes == 0
                ? std::string("no room for a protected message")
                : "room for a protected message of " + std::to_string(protectedBytes) + " bytes of UTF-8");
}

template <class Step> const char* guarded(Step step) {
    try {
        return step();
    } catch (const std::bad_alloc&) {
        return outcome("failed", u"There is not enough memory for this text.");
    } catch (const std::length_error&) {
        return outcome("failed", u"There is not enough memory for this text.");
    }
}

} // namespace

extern "C" {

// Reads the message hidden in a cover text, with what the tool's view, info and capacity tell of it. The
// passphrase, when given, opens a protected message; a plain message is shown whatever is given, since the page
// asks for a passphrase only to open a protected one. A damaged message comes with the answer, for the person
// who asks to see it anyway; one lost before its tag has none to come with it.
EMSCRIPTEN_KEEPALIVE const char* hushlatticeRead(const char* cover, std::size_t coverSize, const char* passphrase,
                                                 std::size_t passphraseSize, int withPassphrase) {
    return guarded([&] {
        const PagePlatform platform;
        const std::optional<protection::SecretBytes> secret = passphraseOf(passphrase, passphraseSize, withPassphrase);
        const protection::PassphraseFetch given = [&secret]() -> const protection::SecretBytes& { return *secret; };
        const protection::Shown shown =
            protection::show(text::readBlocks(Cover(std::string_view(cover, coverSize)).blocks()),
                             secret ? given : nullptr, {.damagedAnyway = true, .refusePlainWithPassphrase = false});
        nlohmann::json json = text::readingJson(shown.reading, shown.protectedMessage, platform);
        json["outcome"] = outcomeWord(shown.outcome);
        if (const std::u16string said = outcomeText(shown); !said.empty())
            json["text"] = text::toUtf8(said);
        if (!shown.message.empty())
            json["message"] = text::toUtf8(shown.message);
        nlohmann::json lines = nlohmann::json::array();
        for (const text::InfoLine& line : text::infoLines(shown.reading, platform, groupedNumber))
            lines.push_back({text::toUtf8(line.label), text::toUtf8(line.value)});
        json["infoLines"] = std::move(lines);
        json["roomText"] = roomText(shown.reading.bitsAvailable);
        return answerWith(json);
    });
}

// What a message takes as it is typed, protected or not, in a text of that room: the label the windows show, and
// the characters that it would lose.
EMSCRIPTEN_KEEPALIVE const char* hushlatticeMeasure(const char* message, std::size_t messageSize, int protect,
                                                    std::int32_t room) {
    return guarded([&] {
        const protection::Plan planned =
            protection::plan(text::fromUtf8(std::string_view(message, messageSize)), room, {.protect = protect != 0});
        return answerWith({
            {"empty", planned.empty},
            {"bits", planned.bitsNeeded},
            {"fits", planned.fits},
            {"shareText", text::toUtf8(text::fitText(planned.empty, planned.bitsNeeded, room, plainNumber))},
            {"uncarried", text::toUtf8(planned.uncarried)},
        });
    });
}

// Hides a message in a cover text as the tool's add does; the text goes to hushlatticeOutput.
EMSCRIPTEN_KEEPALIVE const char* hushlatticeAdd(const char* cover, std::size_t coverSize, const char* message,
                                                std::size_t messageSize, const char* passphrase,
                                                std::size_t passphraseSize, int withPassphrase) {
    return guarded([&] {
        output.clear();
        const auto secret = passphraseOf(passphrase, passphraseSize, withPassphrase);
        const protection::Plan planned = protection::plan(text::fromUtf8(std::string_view(message, messageSize)), 0,
                                                          {.protect = secret.has_value()});
        if (planned.bitsNeeded == 0)
            return outcome("empty", u"The message is empty: nothing in it can be hidden.");
        const std::u16string hidden = secret ? protection::sealMessage(planned.message, *secret) : planned.message;
        const Cover text(std::string_view(cover, coverSize));
        const text::FittedStream fitted = text::fitStream(text.blocks(), hidden, engine::SystemPlatform());
        if (!fitted.fits)
            return outcome("doesNotFit", u"The message does not fit: it needs " + plainNumber(fitted.bitsNeeded) +
                                             u" bits, the text holds " + plainNumber(fitted.bitsAvailable) + u'.');
        output = writeCover(text, fitted.stream);
        return outcome("written");
    });
}

// Removes a hidden message as the tool's remove does: every gap becomes one space.
EMSCRIPTEN_KEEPALIVE const char* hushlatticeRemove(const char* cover, std::size_t coverSize) {
    return guarded([&] {
        output.clear();
        output = writeCover(Cover(std::string_view(cover, coverSize)),
                            engine::Stream(std::u16string(), engine::SystemPlatform()));
        return outcome("written");
    });
}

EMSCRIPTEN_KEEPALIVE const char* hushlatticeOutput() {
    return output.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t hushlatticeOutputSize() {
    return output.size();
}

// Frees the rewritten text once the page has taken it.
EMSCRIPTEN_KEEPALIVE void hushlatticeRelease() {
    std::string().swap(output);
}

} // extern "C"

} // namespace hushlattice::web
