// The engine's reader and writer fed a text in pieces, of sizes down to one unit, give what they give for the whole
// text: the same reading, the same text from the same random digits when writing. Pieces split CR LF pairs and
// UTF-8 sequences wherever they fall.
//
// The bytes taken one unit each give the same reading and the same rewrite as the bytes themselves, where UTF-8
// goes many bytes at a time and UTF-16 one unit at a time; the same room too when they are all ASCII.
//
// Input: one setup byte (bits 0 to 3: the largest piece less one; bit 4: lines end at every LF), then the text,
// read both as UTF-8 bytes and as UTF-16 units.

#include "fuzz/FixedPlatform.h"
#include "fuzz/FuzzInput.h"
#include "hushlattice/MessageCodec.h"

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace hushlattice;
using namespace hushlattice::fuzz;

namespace {

constexpr std::uint64_t kSeed = 20261212;

template <class Unit> struct Result {
    engine::Reading reading;
    std::basic_string<Unit> written;
    bool operator==(const Result&) const = default;
};

// Reads and writes the text, in pieces of 1 to maxPiece units, or whole when maxPiece is 0.
template <class Unit>
Result<Unit> Run(std::basic_string_view<Unit> text, std::size_t maxPiece, engine::LineBreaks lineBreaks) {
    std::minstd_rand sizes(static_cast<std::uint32_t>(text.size()) + 1);
    std::vector<std::basic_string_view<Unit>> pieces;
    for (std::basic_string_view<Unit> rest = text; !rest.empty();) {
        const std::size_t size =
            maxPiece == 0 ? rest.size() : std::min<std::size_t>(rest.size(), 1 + sizes() % maxPiece);
        pieces.push_back(rest.substr(0, size));
        rest.remove_prefix(size);
    }

    Result<Unit> result;
    engine::MessageReader<Unit> reader(lineBreaks);
    engine::GeneratorRandomDigits random(kSeed);
    const FixedPlatform platform(u"HushLattice", engine::DateValue{2004, 3, 12, 14, 5});
    engine::MessageWriter<Unit> writer(engine::Stream(u"Hi!", platform), random, lineBreaks);
    for (const auto piece : pieces) {
        reader.feed(piece);
        writer.feed(piece, result.written);
    }
    result.reading = reader.finish();
    writer.finish(result.written);
    return result;
}

template <class Unit>
Result<Unit> Check(std::basic_string_view<Unit> text, std::size_t maxPiece, engine::LineBreaks lineBreaks) {
    const Result<Unit> whole = Run(text, 0, lineBreaks);
    Require(Run(text, maxPiece, lineBreaks) == whole);
    // Every gap takes a space and a unit above it.
    const std::int32_t bits = whole.reading.bitsAvailable;
    Require(bits >= 0 && bits % 2 == 0 && static_cast<std::size_t>(bits) <= text.size());
    Require(whole.reading.messageErrors <= whole.reading.errorCount);
    return whole;
}

// Each byte as one unit of the same value.
std::u16string Widened(std::string_view bytes) {
    std::u16string units;
    for (const char byte : bytes)
        units += static_cast<char16_t>(static_cast<unsigned char>(byte));
    return units;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t maxPiece = 1 + (data[0] & 0x0F);
    const engine::LineBreaks lineBreaks = data[0] & 0x10 ? engine::LineBreaks::LineFeed : engine::LineBreaks::CrLf;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const Result<char> utf8 = Check<char>(bytes, maxPiece, lineBreaks);
    Check<char16_t>(Utf16Units(data + 1, size - 1), maxPiece, lineBreaks);

    const Result<char16_t> units = Check<char16_t>(Widened(bytes), maxPiece, lineBreaks);
    engine::Reading sameRoom = units.reading;
    sameRoom.bitsAvailable = utf8.reading.bitsAvailable;
    Require(sameRoom == utf8.reading && units.written == Widened(utf8.written));
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        Require(units.reading.bitsAvailable == utf8.reading.bitsAvailable);
    return 0;
}
