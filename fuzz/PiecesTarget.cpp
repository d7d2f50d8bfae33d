// The gap codec fed a text in pieces, of sizes down to one unit, gives what it gives for the whole text: the same
// digits and room when reading, the same text from the same random digits when writing. Pieces split CR LF pairs
// and UTF-8 sequences wherever they fall.
//
// Input: one setup byte (bits 0 to 3: the largest piece less one; bit 4: lines end at every LF), then the text,
// read both as UTF-8 bytes and as UTF-16 units.

#include "engine/src/GapCodec.h"
#include "fuzz/FuzzInput.h"

#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace hushlattice;
using namespace hushlattice::fuzz;

namespace {

constexpr std::uint64_t kSeed = 20261212;

template <class Unit> struct Result {
    std::string digits;
    std::int32_t bits = 0;
    std::basic_string<Unit> written;
    bool operator==(const Result&) const = default;
};

// Reads and writes the text, in pieces of 1 to maxPiece units, or whole when maxPiece is 0.
template <class Unit> Result<Unit> Run(std::basic_string_view<Unit> text, std::size_t maxPiece, LineBreaks lineBreaks) {
    std::minstd_rand sizes(static_cast<std::uint32_t>(text.size()) + 1);
    std::vector<std::basic_string_view<Unit>> pieces;
    for (std::basic_string_view<Unit> rest = text; !rest.empty();) {
        const std::size_t size =
            maxPiece == 0 ? rest.size() : std::min<std::size_t>(rest.size(), 1 + sizes() % maxPiece);
        pieces.push_back(rest.substr(0, size));
        rest.remove_prefix(size);
    }

    Result<Unit> result;
    GapReader<Unit> reader(lineBreaks);
    GeneratorRandomDigits random(kSeed);
    GapWriter<Unit> writer("0123", true, random, lineBreaks);
    for (const auto piece : pieces) {
        reader.feed(piece);
        writer.feed(piece, result.written);
    }
    reader.finish();
    writer.finish(result.written);
    result.digits = reader.digits();
    result.bits = reader.bitsAvailable();
    return result;
}

template <class Unit> void Check(std::basic_string_view<Unit> text, std::size_t maxPiece, LineBreaks lineBreaks) {
    const Result<Unit> whole = Run(text, 0, lineBreaks);
    Require(Run(text, maxPiece, lineBreaks) == whole);
    Require(whole.bits >= 0 && whole.bits % 2 == 0 && static_cast<std::size_t>(whole.bits) <= 2 * whole.digits.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t maxPiece = 1 + (data[0] & 0x0F);
    const LineBreaks lineBreaks = data[0] & 0x10 ? LineBreaks::LineFeed : LineBreaks::CrLf;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    Check<char>(bytes, maxPiece, lineBreaks);
    Check<char16_t>(Utf16Units(data + 1, size - 1), maxPiece, lineBreaks);
    return 0;
}
