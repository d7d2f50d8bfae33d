#include "cli/Commands.h"

#include "cli/Arguments.h"
#include "cli/CoverStream.h"
#include "cli/Files.h"
#include "cli/LocalePlatform.h"
#include "cli/Message.h"
#include "cli/Passphrase.h"
#include "cli/Refusal.h"
#include "cli/ToolError.h"
#include "cli/VersionText.h"
#include "hushlattice/MessageCost.h"
#include "protection/Plan.h"
#include "protection/Protection.h"
#include "protection/Shown.h"
#include "text/InfoLines.h"
#include "text/MessageTexts.h"
#include "text/ReadingJson.h"
#include "text/Unicode.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <vector>

namespace hushlattice::cli {

using engine::GeneratorRandomDigits;
using engine::Stream;
using protection::Outcome;
using protection::Shown;

namespace {

// Where a run writes: its results to out, its errors and warnings to err.
struct Streams {
    Sink& out;
    Sink& err;
};

void printError(Sink& err, const std::string& text) {
    try {
        err.write(std::string(kToolName) + ": " + text + '\n');
    } catch (const ToolError&) {
        // Standard error is where a failure would be told.
    }
}

// Reads the cover text block by block, and what the engine's reader found in it; noRepair refuses a damaged message
// rather than search for it as written.
engine::Reading readCover(const Source& source, bool noRepair) {
    CoverReader reader(source);
    return readCover(reader, noRepair ? engine::Repair::Off : engine::Repair::Search);
}

// Rewrites the cover text into the target block by block, and makes the target final once all is written.
void writeCover(CoverReader& reader, HeldCover& held, const Stream& stream, OutputTarget& target,
                bool noBreakSpacesMadeSpaces = false) {
    std::random_device seed;
    GeneratorRandomDigits random(std::uint64_t(seed()) << 32 | seed());
    writeCover(
        reader, held, stream, random, [&](std::string_view bytes) { target.write(bytes); }, noBreakSpacesMadeSpaces);
    target.commit();
}

// The message as given, from -m, a file or standard input.
std::u16string messageOf(const AddRequest& request) {
    if (!request.message)
        return readMessage(Source{request.messageFile.value_or("-")});
    if (std::int64_t(request.message->size()) > kMaxMessageBytes)
        throw usageError("the message is longer than " + std::to_string(kMaxMessageBytes) + " bytes");
    return text::fromUtf8(*request.message);
}

ExitStatus addMessage(const AddRequest& request, const Streams& streams) {
    const Source input{request.input};
    // The message as given is gone once planned: the plan holds what is hidden, and deriving a key from a
    // passphrase needs the memory.
    const protection::Plan planned = protection::plan(messageOf(request), 0, {.protect = request.passphrase.given()});
    if (!planned.uncarried.empty()) {
        const std::string text =
            "the message holds characters that the hidden format cannot carry: " + text::toUtf8(planned.uncarried);
        if (request.strict)
            throw usageError(text);
        printError(streams.err, "warning: " + text + "; they are left out");
    }
    if (planned.bitsNeeded == 0)
        throw usageError("the message is empty: nothing in it can be hidden");
    const std::u16string hidden = protectMessage(planned.message, request.passphrase);
    // The hiding goes on, as scripts may rely on -m; the user learns where the secret was left.
    if (request.message && request.passphrase.given())
        printError(streams.err, "warning: a message on the command line can be read by other users of the machine; "
                                "give a protected message with --message-file or on standard input");

    OutputTarget target(request.output, streams.out);
    const LocalePlatform platform;
    CoverReader reader(input);
    HeldCover held;
    const text::FittedStream fitted = holdCover(reader, hidden, platform, held);
    if (!fitted.fits)
        throw ToolError{ExitStatus::DoesNotFit, "the message does not fit: it needs " +
                                                    std::to_string(fitted.bitsNeeded) + " bits, the text holds " +
                                                    std::to_string(fitted.bitsAvailable)};
    writeCover(reader, held, fitted.stream, target);
    return ExitStatus::Success;
}

ExitStatus viewMessage(const ViewRequest& request, const Streams& streams) {
    const Shown shown =
        showMessage(readCover(Source{request.input}, request.noRepair), request.passphrase, request.force);
    if (shown.message.empty()) {
        ToolError error = refusal(shown);
        if (shown.shownIfAsked)
            error.text += "\nUse --force to display the message anyway.";
        throw error;
    }
    if (shown.outcome == Outcome::Damaged)
        printError(streams.err, "warning: the message is damaged: " + text::toUtf8(text::damageFound(shown.reading)));
    // The message printed is the one written; the text is not as it was written, which is said beside it.
    if (shown.outcome == Outcome::Repaired)
        printError(streams.err, text::toUtf8(text::repairedText(shown.reading.repairs)));
    streams.out.write(text::toUtf8(shown.message) + '\n');
    return ExitStatus::Success;
}

// Writes the document with its "message", which goes out a piece at a time as the document would write it: a long
// message is not copied whole into the document and again into its text.
void writeJson(nlohmann::json document, const std::u16string& message, Sink& out) {
    document["message"] = "";
    const std::string text = document.dump(4) + '\n';
    constexpr std::string_view emptyMessage = "\"message\": \"\"";
    const std::size_t at = text.find(emptyMessage) + emptyMessage.size() - 1; // at its closing quote
    out.write(std::string_view(text).substr(0, at));
    constexpr std::size_t kPiece = 64 * 1024;
    for (std::size_t from = 0; from < message.size();) {
        std::size_t size = std::min(kPiece, message.size() - from);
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
    const LocalePlatform platform;
    // A damaged message is described, then refused; one that the passphrase leaves unshown is refused at once. A
    // message lost before its tag has, like a text without one, only the reading to describe.
    const Shown shown = showMessage(readCover(Source{request.input}, request.noRepair), request.passphrase, true);
    const bool proven = shown.outcome == Outcome::Sound || shown.outcome == Outcome::Repaired;
    const bool unread = shown.outcome == Outcome::NoMessage || shown.reading.messageLost();
    if (!proven && !unread && shown.message.empty())
        throw refusal(shown);

    if (request.json) {
        writeJson(text::readingJson(shown.reading, shown.protectedMessage, platform), shown.message, streams.out);
    } else if (!shown.message.empty()) {
        std::string lines;
        const auto number = [&platform](std::int64_t value) { return text::fromUtf8(platform.number(value)); };
        for (const text::InfoLine& line : text::infoLines(shown.reading, platform, number))
            lines += text::toUtf8(line.label) + ": " + text::toUtf8(line.value) + '\n';
        if (shown.protectedMessage)
            lines += text::toUtf8(text::protectionText(true)) + '\n';
        if (shown.outcome == Outcome::Repaired)
            lines += text::toUtf8(text::repairedText(shown.reading.repairs)) + '\n';
        streams.out.write(lines);
    }
    if (!proven)
        throw refusal(shown);
    return ExitStatus::Success;
}

// Writes the text again with the message that a repair found, as it was written: its message and information
// blocks, the integrity tag after them and fresh filler, in the gaps that the text has now. A sound text is written
// as it is; one without a message, or whose damage no repair proved, is refused before anything is written.
ExitStatus repairCover(const RepairRequest& request, const Streams& streams) {
    const Source input{request.input};
    OutputTarget target(request.output, streams.out);
    CoverReader reader(input);
    HeldCover held;
    const engine::Reading reading = readAndHoldCover(reader, held);
    const Shown shown = protection::show(reading, nullptr, {.refusePlainWithPassphrase = false});
    if (shown.outcome == Outcome::NoMessage)
        throw refusal(shown);
    if (reading.messageDamaged())
        throw ToolError{ExitStatus::Corrupt, text::toUtf8(text::damagedText(reading))};
    if (!reading.repaired) {
        copyCover(reader, held, [&](std::string_view bytes) { target.write(bytes); });
        target.commit();
        printError(streams.err, "The message is not damaged: nothing to repair, so the text is written as it was.");
        return ExitStatus::Success;
    }
    if (!text::blockFits(engine::messageBlockBits(reading.message), reading.bitsAvailable))
        throw ToolError{ExitStatus::DoesNotFit, "the repaired message no longer fits in the text, which has lost "
                                                "gaps: it was not written again"};
    // The gaps whose no-break spaces the repair read as spaces are written back in spaces.
    writeCover(reader, held, Stream(reading.message, reading.info, reading.bitsAvailable), target,
               reading.repairs.noBreakSpaces > 0);
    printError(streams.err, text::toUtf8(text::repairedText(reading.repairs)));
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
    // Only as many letters as read back.
    const std::int64_t letters = engine::plainCharactersFitting(bits);
    const std::size_t protectedBytes = protection::plaintextCapacity(bits);
    // A message is at most kMaxMessageBytes long, however much room the text has; a plain letter is one byte.
    const auto limitNote = [](std::int64_t room) {
        return room > kMaxMessageBytes
                   ? " (the message limit of 1 MiB caps it at " + std::to_string(kMaxMessageBytes) + ')'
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
            else if constexpr (std::is_same_v<Asked, RepairRequest>)
                return repairCover(asked, streams);
            else if constexpr (std::is_same_v<Asked, RemoveRequest>)
                return removeMessage(asked, streams);
            else if constexpr (std::is_same_v<Asked, CapacityRequest>)
                return showCapacity(asked, streams);
            else if constexpr (std::is_same_v<Asked, HelpRequest>) {
                streams.out.write(asked.text);
                return ExitStatus::Success;
            } else {
                streams.out.write(versionText());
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
