// The page's way into the engine, libsodium's protection and the shared texts: each call takes the whole cover
// text as UTF-8 bytes (its byte-order mark and line breaks as they stand) and answers in JSON, or with the
// rewritten text. The text goes to the engine's reader and writer in the tool's blocks, through the same feeding
// as the tool's (text/CoverBlocks), so that the page decides fit, reads and writes as the tool does.

#include "hushlattice/HushLatticeText.h"
#include "hushlattice/MessageCodec.h"
#include "hushlattice/MessageCost.h"
#include "hushlattice/OuterSpaces.h"
#include "hushlattice/RandomDigits.h"
#include "hushlattice/SystemPlatform.h"
#include "protection/ProtectedMessage.h"
#include "protection/Protection.h"
#include "protection/SecretBytes.h"
#include "text/CarriedText.h"
#include "text/CoverBlocks.h"
#include "text/LineBreaks.h"
#include "text/MessageTexts.h"
#include "text/Unicode.h"
#include "web/Json.h"

#include <cstdint>
#include <emscripten.h>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace hushlattice::web {

namespace {

// The tool's block (cli/CoverStream).
constexpr std::size_t kBlockBytes = 256 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Tells the page how far a long text has come, as a fraction.
EM_JS(void, reportProgress, (double done), { Module["onProgress"] && Module["onProgress"](done); });

// A cover text as the tool reads a file: its byte-order mark set apart, the rest in blocks.
struct Cover {
    std::string_view byteOrderMark;
    std::string_view text;

    explicit Cover(std::string_view bytes) {
        if (bytes.starts_with(kByteOrderMark)) {
            byteOrderMark = kByteOrderMark;
            bytes.remove_prefix(kByteOrderMark.size());
        }
        text = bytes;
    }

    // The block at offset; the first, like the tool's, ends where the first read of the file ended.
    std::string_view blockAt(std::size_t offset) const {
        const std::size_t end = offset == 0 ? kBlockBytes - byteOrderMark.size() : offset + kBlockBytes;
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

// What every call leaves for the page: the answer, and the rewritten text.
std::string answer;
std::string output;

const char* answerWith(const Json& json) {
    answer = json.text();
    return answer.c_str();
}

const char* failure(std::string_view status, const std::u16string& text = {}) {
    return answerWith(Json().add("status", status).add("text", text));
}

std::optional<protection::SecretBytes> passphraseOf(const char* bytes, std::size_t size, int given) {
    if (!given)
        return std::nullopt;
    return protection::SecretBytes(std::string_view(bytes, size));
}

// The message as the page's box holds it: LF line breaks, UTF-8.
std::u16string engineMessage(std::string_view utf8) {
    return text::toEngineText(text::fromUtf8(utf8));
}

// The room that a message's whole block takes, as the windows count it while it is typed.
std::int32_t blockBits(const engine::HushLatticeText& engine, const std::u16string& message, bool protect) {
    if (protect)
        return protection::sealedMessageBits(message);
    return engine::messageBlockBits(text::carriedText(engine, message));
}

Json withShare(Json json, std::string_view name, std::int32_t bits, std::int32_t room) {
    json.add(name, bits);
    if (room > 0)
        json.add(std::string(name) + "Share", text::sharePercent(bits, room));
    return json;
}

template <class Step> const char* guarded(Step step) {
    try {
        return step();
    } catch (const std::bad_alloc&) {
        return failure("memory", u"There is not enough memory for this text.");
    } catch (const std::length_error&) {
        return failure("memory", u"There is not enough memory for this text.");
    }
}

} // namespace

extern "C" {

// Reads the message hidden in a cover text, with what the tool's view, info and capacity tell of it. The
// passphrase, when given, opens a protected message.
EMSCRIPTEN_KEEPALIVE const char* hushlatticeRead(const char* cover, std::size_t coverSize, const char* passphrase,
                                                 std::size_t passphraseSize, int withPassphrase) {
    return guarded([&] {
        engine::HushLatticeText engine;
        engine.showReading(text::readBlocks(Cover(std::string_view(cover, coverSize)).blocks()));
        const std::int32_t room = engine.BitsAvailable();
        const bool protectedMessage = protection::isProtected(engine.Message());
        Json json;
        json.add("bitsAvailable", room)
            .add("letters", text::lettersFitting(room))
            .add("protectedBytes", std::int64_t(protection::plaintextCapacity(room)))
            .add("protected", protectedMessage)
            .add("errorCount", engine.ErrorCount)
            .add("messageErrors", engine.messageErrors)
            .add("creatorApp", engine.CreatorApp())
            .add("creationTime", engine.CreationTime());
        json = withShare(std::move(json), "messageBits", engine::messageBlockBits(engine.Message()), room);
        json = withShare(std::move(json), "infoBits", engine.InfoBits(), room);
        std::u16string message = engine::TrimSpaces(text::fromEngineText(engine.Message()));
        if (protectedMessage) {
            const auto secret = passphraseOf(passphrase, passphraseSize, withPassphrase);
            if (!secret)
                return answerWith(json.add("status", "locked"));
            std::optional<std::u16string> opened = protection::openMessage(engine.Message(), *secret);
            if (!opened)
                return answerWith(json.add("status", "unopened"));
            message = std::move(*opened);
        }
        // A protected message that opens to nothing but spaces holds no message either.
        if (message.empty()) {
            json.add("status", "none")
                .add("text", room < text::MinimumMessageBits ? text::tooShortText() : text::noMessageText());
            return answerWith(json);
        }
        // A protected message that opens is exactly the message written, whatever its check digit says; any
        // other damage, a failed check or a disagreeing pair within the message, keeps it from being shown as sound.
        const bool corrupt = engine.messageDamaged() && !protectedMessage;
        json.add("message", message).add("status", corrupt ? "corrupt" : "sound");
        if (corrupt)
            json.add("text", text::corruptionText());
        return answerWith(json);
    });
}

// The room that a message takes as it is typed, protected or not, and the characters that it would lose.
EMSCRIPTEN_KEEPALIVE const char* hushlatticeMeasure(const char* message, std::size_t messageSize, int protect,
                                                    std::int32_t room) {
    return guarded([&] {
        const engine::HushLatticeText engine;
        const std::u16string typed = engineMessage(std::string_view(message, messageSize));
        Json json;
        json.add("empty", engine::SpacesTrimmed(typed).empty())
            .add("uncarried", protect ? std::u16string() : text::uncarriedCharacters(engine, typed));
        return answerWith(withShare(std::move(json), "bits", blockBits(engine, typed, protect != 0), room));
    });
}

// Hides a message in a cover text as the tool's add does; the text goes to hushlatticeOutput.
EMSCRIPTEN_KEEPALIVE const char* hushlatticeAdd(const char* cover, std::size_t coverSize, const char* message,
                                                std::size_t messageSize, const char* passphrase,
                                                std::size_t passphraseSize, int withPassphrase) {
    return guarded([&] {
        output.clear();
        engine::HushLatticeText engine;
        std::u16string hidden = engineMessage(std::string_view(message, messageSize));
        if (const auto secret = passphraseOf(passphrase, passphraseSize, withPassphrase))
            hidden = protection::sealMessage(hidden, *secret);
        const std::int32_t required = engine::messageBlockBits(hidden);
        if (required == 0)
            return failure("empty", u"The message is empty: nothing in it can be hidden.");
        const Cover text(std::string_view(cover, coverSize));
        const engine::SystemPlatform platform;
        engine::Stream stream(hidden, platform);
        const text::BlocksRoom held = text::roomOfBlocks(text.blocks(), stream.bits());
        if (held.whole) {
            if (required > held.bitsAvailable)
                return answerWith(
                    Json().add("status", "tooLong").add("bits", required).add("bitsAvailable", held.bitsAvailable));
            stream = engine::Stream(hidden, platform, held.bitsAvailable);
        }
        output = writeCover(text, stream);
        return answerWith(Json().add("status", "written"));
    });
}

// Removes a hidden message as the tool's remove does: every gap becomes one space.
EMSCRIPTEN_KEEPALIVE const char* hushlatticeRemove(const char* cover, std::size_t coverSize) {
    return guarded([&] {
        output.clear();
        output = writeCover(Cover(std::string_view(cover, coverSize)),
                            engine::Stream(std::u16string(), engine::SystemPlatform()));
        return answerWith(Json().add("status", "written"));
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
