// Reading and writing a hidden message in generated prose of growing size. Every operation is a single pass
// over the text, so the time per byte stays level from the largest pasted text to several mebibytes.
#include "hushlattice/HushLatticeText.h"
#include "hushlattice/MessageCodec.h"
#include "hushlattice/SystemPlatform.h"

#include <array>
#include <benchmark/benchmark.h>
#include <map>
#include <random>
#include <string>

namespace {

using hushlattice::engine::HushLatticeText;

// Hidden by the write benchmarks and compared against the read benchmarks' result after timing.
constexpr std::u16string_view kMessage = u"Meet me by the old mill at nine, and bring the map. Tell no one!";

// Prose of the given length in characters: sentences of common words, lines of about 70 characters ending in
// CR LF, and an empty line between paragraphs. The same length always gives the same text.
std::u16string GenerateProse(std::size_t length) {
    // All lowercase ASCII, so the capital at the start of a sentence is made by shifting the first
    // letter from 'a' to 'A'.
    static constexpr std::array<std::u16string_view, 24> kWords{
        u"the",   u"of",     u"and",     u"a",     u"to",    u"in",    u"river", u"town",
        u"old",   u"miller", u"was",     u"it",    u"by",    u"light", u"wind",  u"grain",
        u"along", u"every",  u"morning", u"field", u"quiet", u"road",  u"house", u"water"};
    // A fixed seed, so one length always yields the same text and the cached cover matches its
    // cached hidden message.
    std::mt19937 random(1999);
    std::u16string text;
    // The loop stops only after a whole sentence, so the text runs past length before resize trims
    // it; the extra reserve covers part of that overshoot.
    text.reserve(length + 80);
    std::size_t lineStart = 0;
    while (text.size() < length) {
        // Sentences of 5 to 15 words, since random() % 11 gives 0 to 10.
        const int sentenceWords = 5 + static_cast<int>(random() % 11);
        for (int i = 0; i < sentenceWords; ++i) {
            std::u16string word{kWords[random() % kWords.size()]};
            if (i == 0)
                word[0] = static_cast<char16_t>(word[0] - u'a' + u'A');
            // A break comes before a word once the line holds more than 70 characters. One break
            // in eight, on average, is doubled to leave an empty line between paragraphs.
            if (text.size() - lineStart > 70) {
                text += random() % 8 == 0 ? u"\r\n\r\n" : u"\r\n";
                lineStart = text.size();
            } else if (text.size() > lineStart) {
                text += u' ';
            }
            text += word;
        }
        text += u'.';
    }
    // Cut to exactly length, possibly mid-word, so the bytes per iteration are exact.
    text.resize(length);
    return text;
}

// Built once per length and shared by every benchmark. std::map nodes do not move when later
// entries are added, so the returned reference stays valid.
const std::u16string& Prose(std::size_t length) {
    static std::map<std::size_t, std::u16string> cache;
    auto [entry, added] = cache.try_emplace(length);
    if (added)
        entry->second = GenerateProse(length);
    return entry->second;
}

// The cover with kMessage hidden, written once per length through the same HushLatticeText calls
// that WriteMessage times.
const std::u16string& ProseWithMessage(std::size_t length) {
    static std::map<std::size_t, std::u16string> cache;
    auto [entry, added] = cache.try_emplace(length);
    if (added) {
        HushLatticeText writer;
        writer.SetMainText(Prose(length));
        writer.SetMessage(std::u16string(kMessage));
        entry->second = writer.MainText();
    }
    return entry->second;
}

void SetThroughput(benchmark::State& state, std::size_t length) {
    // Counted in bytes of UTF-16: a length of 1 MiB characters counts as 2 MiB per iteration.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * length * sizeof(char16_t)));
}

void ReadMessage(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::u16string& text = ProseWithMessage(length);
    HushLatticeText reader;
    for (auto _ : state) {
        // Set on every iteration so each pass reads the text anew; DoNotOptimize on the data keeps
        // the Message call from being dropped.
        reader.SetMainText(text);
        benchmark::DoNotOptimize(reader.Message().data());
    }
    // Checked once, after timing, so a wrong reading marks the run as failed instead of reporting
    // a meaningless time.
    if (reader.Message() != kMessage)
        state.SkipWithError("the message did not read back");
    SetThroughput(state, length);
}

void WriteMessage(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::u16string& text = Prose(length);
    HushLatticeText writer;
    for (auto _ : state) {
        writer.SetMainText(text);
        writer.SetMessage(std::u16string(kMessage));
        benchmark::DoNotOptimize(writer.MainText().data());
    }
    SetThroughput(state, length);
}

// The tool's path: the UTF-8 bytes of the same prose with LF line breaks, fed in blocks as a file is read.
constexpr std::size_t kBlockBytes = 1 << 16;

const std::string& ProseBytes(std::size_t length) {
    static std::map<std::size_t, std::string> cache;
    auto [entry, added] = cache.try_emplace(length);
    if (added) {
        // Drops every CR so lines end in LF alone, and casts each UTF-16 unit to one byte.
        for (const char16_t unit : ProseWithMessage(length))
            if (unit != u'\r')
                entry->second += static_cast<char>(unit);
    }
    return entry->second;
}

void ReadBytes(benchmark::State& state) {
    const std::string& text = ProseBytes(static_cast<std::size_t>(state.range(0)));
    hushlattice::engine::Reading reading;
    for (auto _ : state) {
        // A fresh reader on each iteration, fed in blocks of 65536 bytes; substr clamps the last
        // block to what remains.
        hushlattice::engine::MessageReader<char> reader(hushlattice::engine::LineBreaks::LineFeed);
        for (std::size_t start = 0; start < text.size(); start += kBlockBytes)
            reader.feed(std::string_view(text).substr(start, kBlockBytes));
        reading = reader.finish();
        benchmark::DoNotOptimize(reading.message.data());
    }
    if (reading.message != kMessage)
        state.SkipWithError("the message did not read back");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void WriteBytes(benchmark::State& state) {
    const std::string& text = ProseBytes(static_cast<std::size_t>(state.range(0)));
    // Built once outside the loop, so its setup is not part of the time.
    const hushlattice::engine::Stream stream(kMessage, hushlattice::engine::SystemPlatform());
    std::string out;
    for (auto _ : state) {
        // Seeded with 1 on every iteration, so each pass writes the same output.
        hushlattice::engine::GeneratorRandomDigits random(1);
        hushlattice::engine::MessageWriter<char> writer(stream, random, hushlattice::engine::LineBreaks::LineFeed);
        for (std::size_t start = 0; start < text.size(); start += kBlockBytes) {
            // Cleared before each feed so out holds only one block's output instead of growing to
            // the whole text.
            out.clear();
            writer.feed(std::string_view(text).substr(start, kBlockBytes), out);
            benchmark::DoNotOptimize(out.data());
        }
        writer.finish(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

constexpr std::int64_t kLargestPaste = 28000;
constexpr std::int64_t kOneMebibyte = 1 << 20;

// From 28000 characters to 4 MiB, so the per-byte times of a pasted text and of large files can be
// compared; the byte-level paths run only at 4 MiB.
BENCHMARK(ReadMessage)->Arg(kLargestPaste)->Arg(kOneMebibyte)->Arg(4 * kOneMebibyte)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteMessage)->Arg(kLargestPaste)->Arg(kOneMebibyte)->Arg(4 * kOneMebibyte)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadBytes)->Arg(4 * kOneMebibyte)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteBytes)->Arg(4 * kOneMebibyte)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
