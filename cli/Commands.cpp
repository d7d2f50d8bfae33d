#include "cli/Commands.h"

#include "cli/Arguments.h"
#include "cli/CoverStream.h"
#include "cli/Damage.h"
#include "cli/Files.h"
#include "cli/LocalePlatform.h"
#include "cli/Message.h"
#include "cli/Passphrase.h"
#include "cli/ToolError.h"
#include "hushlattice/MessageCost.h"
#include "hushlattice/OuterSpaces.h"
#include "hushlattice/Version.h"
#include "protection/Protection.h"
#include "text/CarriedText.h"
#include "text/LineBreaks.h"
#include "text/MessageTexts.h"
#include "text/Unicode.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

namespace hushlattice::cli {

using engine::DateValue;
using engine::GeneratorRandomDigits;
using engine::HushLatticeText;
using engine::SpacesTrimmed;
using engine::StateValue;
using engine::Stream;
using engine::TrimSpaces;

namespace {

using text::MinimumMessageBits;

// Where a run writes: its results to out, its errors and warnings to err.
struct Streams {
    Sink& out;
    Sink& err;
};

void printError(Sink& err, const std::string& text) {
    try {
        err.write(std::string(ToolName) + ": " + text + '\n');
    } catch (const ToolError&) {
        // Standard error is where a failure would be told.
    }
}

HushLatticeText makeEngine() {
    return HushLatticeText(std::make_shared<LocalePlatform>());
}

// Reads the cover text block by block, and shows what the engine's reader found in it through the engine.
void readCover(const Source& source, HushLatticeText& engine) {
    CoverReader reader(source);
    engine.showReading(readCover(reader));
}

// Rewrites the cover text into the target block by block, and makes the target final once all is written.
void writeCover(CoverReader& reader, HeldCover& held, const Stream& stream, OutputTarget& target) {
    std::random_device seed;
    GeneratorRandomDigits random(std::uint64_t(seed()) << 32 | seed());
    writeCover(reader, held, stream, random, [&](std::string_view bytes) { target.write(bytes); });
    target.commit();
}

// The hidden message with its outer spaces removed, as it is shown, opened when it is protected; empty when the
// text holds none.
std::u16string shownMessage(const HushLatticeText& engine, const PassphraseSource& passphrase) {
    if (SpacesTrimmed(engine.Message()).empty())
        return {};
    return TrimSpaces(openMessage(engine, passphrase));
}

// Whether the message is shown as damaged: a failed check or a disagreeing pair in its block. A protected message
// that opens is exactly the message written, whatever its pairs and its check digit say.
bool shownAsDamaged(const HushLatticeText& engine) {
    return engine.messageDamaged() && !protection::isProtected(engine.Message());
}

ToolError noMessageError(HushLatticeText& engine) {
    return ToolError{
        ExitStatus::NoMessage,
        text::toUtf8(engine.BitsAvailable() < MinimumMessageBits ? text::tooShortText() : text::noMessageText())};
}

// A share of the capacity in whole percent; none for a text without room.
std::optional<std::int64_t> shareOf(std::int32_t bits, std::int32_t capacity) {
    if (capacity <= 0)
        return std::nullopt;
    return text::sharePercent(bits, capacity);
}

ExitStatus addMessage(const AddRequest& request, const Streams& streams) {
    const Source input{request.input};
    std::u16string message;
    if (request.message) {
        if (std::int64_t(request.message->size()) > MaxMessageBytes)
            throw usageError("the message is longer than " + std::to_string(MaxMessageBytes) + " bytes");
        message = text::fromUtf8(*request.message);
    } else {
        message = readMessage(Source{request.messageFile.value_or("-")});
    }

    HushLatticeText engine = makeEngine();
    // A protected message carries every character.
    const std::u16string uncarried =
        request.passphrase.given() ? std::u16string() : text::uncarriedCharacters(engine, message);
    if (!uncarried.empty()) {
        const std::string text =
            "the message holds characters that the hidden format cannot carry: " + text::toUtf8(uncarried);
        if (request.strict)
            throw usageError(text);
        printError(streams.err, "warning: " + text + "; they are left out");
    }
    const std::u16string engineMessage = protectMessage(text::toEngineText(message), request.passphrase);
    // A message fits only when its whole block does: without room for the terminator and the check digit its
    // last characters would be lost or it would read as corrupt.
    const std::int32_t required = engine::messageBlockBits(engineMessage);
    if (required == 0)
        throw usageError("the message is empty: nothing in it can be hidden");

    OutputTarget target(request.output, streams.out);
    // The text is read, and held, only until its room takes the whole stream; then the message fits and the text
    // streams through. A text with less room is read to its end, and the fit decided on all of it.
    const LocalePlatform platform;
    Stream stream(engineMessage, platform);
    CoverReader reader(input);
    HeldCover held = holdCover(reader, stream.bits());
    if (held.whole) {
        if (required > held.bitsAvailable)
            throw ToolError{ExitStatus::DoesNotFit, "the message does not fit: it needs " + std::to_string(required) +
                                                        " bits, the text holds " + std::to_string(held.bitsAvailable)};
        stream = Stream(engineMessage, platform, held.bitsAvailable);
    }
    writeCover(reader, held, stream, target);
    return ExitStatus::Success;
}

ExitStatus viewMessage(const ViewRequest& request, const Streams& streams) {
    HushLatticeText engine = makeEngine();
    readCover(Source{request.input}, engine);
    const std::u16string message = shownMessage(engine, request.passphrase);
    if (message.empty())
        throw noMessageError(engine);
    if (shownAsDamaged(engine)) {
        if (!request.force) {
            ToolError error = damagedMessageError(engine);
            error.text += "\nUse --force to display the message anyway.";
            throw error;
        }
        printError(streams.err, "warning: the message is damaged: " + damageFound(engine));
    }
    streams.out.write(text::toUtf8(message) + '\n');
    return ExitStatus::Success;
}

// A date as ISO 8601 (2004-03-12), a time of day as hh:mm:ss; null when the reading has none, and an empty text for
// one that no calendar or clock holds.
nlohmann::json isoDate(const DateValue& value, bool present) {
    if (!present)
        return nullptr;
    if (!engine::isValidDate(value.year, value.month, value.day))
        return "";
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", value.year, value.month, value.day);
    return text;
}

nlohmann::json isoTime(const DateValue& value, bool present) {
    if (!present)
        return nullptr;
    if (value.hour < 0 || value.hour > 23 || value.minute < 0 || value.minute > 59 || value.second < 0 ||
        value.second > 59)
        return "";
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", value.hour, value.minute, value.second);
    return text;
}

nlohmann::json jsonShare(std::optional<std::int64_t> share) {
    return share ? nlohmann::json(*share) : nlohmann::json(nullptr);
}

// Writes the document with its "message", which goes out a piece at a time as the document would write it: a long
// message is not copied whole into the document and again into its text.
void writeJson(nlohmann::json document, const std::u16string& message, Sink& out) {
    document["message"] = "";
    const std::string text = document.dump(4) + '\n';
    constexpr std::string_view emptyMessage = "\"message\": \"\"";
    const std::size_t at = text.find(emptyMessage) + emptyMessage.size() - 1; // at its closing quote
    out.write(std::string_view(text).substr(0, at));
    constexpr std::size_t Piece = 64 * 1024;
    for (std::size_t from = 0; from < message.size();) {
        std::size_t size = std::min(Piece, message.size() - from);
        const char16_t last = message[from + size - 1];
        if (from + size < message.size() && last >= 0xD800 && last < 0xDC00)
            --size; // a pair stays whole
        // The piece as a string of the document, without its quotes.
        const std::string piece = nlohmann::json(text::toUtf8(std::u16string_view(message).substr(from, size))).dump();
        out.write(std::string_view(piece).substr(1, piece.size() - 2));
        from += size;
    }
    out.write(std::string_view(text).substr(at));
}

ExitStatus showInfo(const InfoRequest& request, const Streams& streams) {
    const auto platform = std::make_shared<LocalePlatform>();
    HushLatticeText engine(platform);
    readCover(Source{request.input}, engine);
    const std::u16string message = shownMessage(engine, request.passphrase);
    const bool protectedMessage = protection::isProtected(engine.Message());
    const std::int32_t capacity = engine.BitsAvailable();
    const std::int32_t messageBits = engine::messageBlockBits(engine.Message());
    const std::int32_t infoBits = engine.InfoBits();
    const auto messageShare = shareOf(messageBits, capacity);
    const auto infoShare = shareOf(infoBits, capacity);

    if (request.json) {
        const DateValue& created = engine.CreatedOn();
        const nlohmann::json info{
            {"protected", protectedMessage},
            {"corrupt", engine.Corrupt},
            {"errorCount", engine.ErrorCount},
            {"messageErrors", engine.messageErrors},
            {"infoState", static_cast<int>(engine.InfoState())},
            {"dateState", static_cast<int>(engine.DateState())},
            {"timeState", static_cast<int>(engine.TimeState())},
            {"creatorKind", engine.CreatorKind()},
            {"creatorName", text::toUtf8(engine.CreatorName())},
            {"creatorVersion", engine.CreatorVersion()},
            {"creatorApp", text::toUtf8(engine.CreatorApp())},
            {"creationTime", text::toUtf8(engine.CreationTime())},
            {"createdDate", isoDate(created, engine.DateState() == StateValue::Present)},
            {"createdTime", isoTime(created, engine.TimeState() == StateValue::Present)},
            {"messageBits", messageBits},
            {"messageShare", jsonShare(messageShare)},
            {"infoBits", infoBits},
            {"infoShare", jsonShare(infoShare)},
            {"bitsAvailable", capacity},
        };
        writeJson(info, message, streams.out);
    } else if (!message.empty()) {
        const auto bitsOf = [&platform](std::int32_t bits) { return platform->number(bits) + " bits"; };
        const auto withShare = [&bitsOf](std::int32_t bits, std::optional<std::int64_t> share) {
            return share ? bitsOf(bits) + "  (" + std::to_string(*share) + "%)" : bitsOf(bits);
        };
        streams.out.write(
            "Application used to create the message: " + text::toUtf8(engine.CreatorApp()) +
            "\nTime and date on which the message was created: " + text::toUtf8(engine.CreationTime()) +
            "\nAmount of data required to store the message: " + withShare(messageBits, messageShare) +
            "\nAmount of data required to store additional information: " + withShare(infoBits, infoShare) +
            "\nTotal amount of data that can be hidden in the text: " + bitsOf(capacity) +
            "\nNumber of minor errors detected in the data: " + platform->number(engine.ErrorCount) + '\n' +
            (protectedMessage ? "The message is protected with a passphrase.\n" : ""));
    }
    if (message.empty())
        throw noMessageError(engine);
    if (shownAsDamaged(engine))
        throw damagedMessageError(engine);
    return ExitStatus::Success;
}

ExitStatus removeMessage(const RemoveRequest& request, const Streams& streams) {
    const Source input{request.input};
    OutputTarget target(request.output, streams.out);
    CoverReader reader(input);
    // Without a message the stream is its start digit alone, and every gap holds the digit 0, one space.
    HeldCover nothingHeld;
    writeCover(reader, nothingHeld, Stream(std::u16string(), LocalePlatform()), target);
    return ExitStatus::Success;
}

ExitStatus showCapacity(const CapacityRequest& request, const Streams& streams) {
    CoverReader reader(Source{request.input});
    const std::int32_t bits = countRoom(reader);
    HushLatticeText engine = makeEngine();
    // Only as many letters as read back.
    const std::int32_t letters = text::lettersFitting(bits);
    const std::size_t protectedBytes = protection::plaintextCapacity(bits);
    // A message is at most MaxMessageBytes long, however much room the text has; a plain letter is one byte.
    const auto limitNote = [](std::int64_t room) {
        return room > MaxMessageBytes
                   ? " (the message limit of 1 MiB caps it at " + std::to_string(MaxMessageBytes) + ')'
                   : std::string();
    };
    streams.out.write(std::to_string(bits) + " bits, room for " + std::to_string(letters) +
                      " characters of plain letters" + limitNote(letters) + '\n' +
                      (protectedBytes == 0 ? std::string("no room for a protected message\n")
                                           : "room for a protected message of " + std::to_string(protectedBytes) +
                                                 " bytes of UTF-8" + limitNote(std::int64_t(protectedBytes)) + '\n'));
    return ExitStatus::Success;
}

ExitStatus runRequest(const Request& request, const Streams& streams) {
    return std::visit(
        [&streams](const auto& asked) {
            using Asked = std::decay_t<decltype(asked)>;
            if constexpr (std::is_same_v<Asked, AddRequest>)
                return addMessage(asked, streams);
            else if constexpr (std::is_same_v<Asked, ViewRequest>)
                return viewMessage(asked, streams);
            else if constexpr (std::is_same_v<Asked, InfoRequest>)
                return showInfo(asked, streams);
            else if constexpr (std::is_same_v<Asked, RemoveRequest>)
                return removeMessage(asked, streams);
            else if constexpr (std::is_same_v<Asked, CapacityRequest>)
                return showCapacity(asked, streams);
            else if constexpr (std::is_same_v<Asked, HelpRequest>) {
                streams.out.write(asked.text);
                return ExitStatus::Success;
            } else {
                streams.out.write(std::string(ToolName) + ' ' + std::string(kVersionText) + '\n');
                return ExitStatus::Success;
            }
        },
        request);
}

// A text too long to hold ends the run as unreadable input does; whatever -o names is left as it was.
int outOfMemory(Sink& err) {
    printError(err, "not enough memory for this text");
    return static_cast<int>(ExitStatus::UsageOrInput);
}

} // namespace

int run(const std::vector<std::string>& arguments, Sink& out, Sink& err) {
    try {
        return static_cast<int>(runRequest(parseArguments(arguments), Streams{out, err}));
    } catch (const ToolError& error) {
        printError(err, error.text);
        return static_cast<int>(error.status);
    } catch (const std::bad_alloc&) {
        return outOfMemory(err);
    } catch (const std::length_error&) {
        return outOfMemory(err);
    } catch (const std::exception& failure) {
        // Any other failure, such as libsodium that cannot start or a temporary file that cannot be used, ends
        // the run with its own text.
        printError(err, failure.what());
        return static_cast<int>(ExitStatus::UsageOrInput);
    }
}

} // namespace hushlattice::cli
