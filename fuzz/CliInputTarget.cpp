// A cover file as the command-line tool takes it in, block by block: any bytes. A file that is not UTF-8 is
// refused; any other has the room that the engine finds in the whole text. A message that fits, as the tool decides
// it, comes back from writing with nothing changed but the spaces of its gaps, and reads back as the engine reads
// the whole written text; one of carried characters reads back with its line breaks. One that does not fit needs
// more room than the whole text has.
//
// Input: the cover file, a zero byte, the message in UTF-8.

#include "cli/CoverStream.h"
#include "cli/Message.h"
#include "cli/ToolError.h"
#include "cli/Utf8.h"
#include "fuzz/FixedPlatform.h"
#include "fuzz/FuzzInput.h"
#include "hushlattice/MessageCodec.h"
#include "hushlattice/OuterSpaces.h"
#include "protection/Plan.h"
#include "text/CoverBlocks.h"
#include "text/LineBreaks.h"
#include "text/Unicode.h"
#include "text/Utf8Check.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <unistd.h>

using namespace hushlattice;
using namespace hushlattice::cli;
using namespace hushlattice::fuzz;

namespace {

const std::string kSourceName = "input";

bool IsLineEnd(std::string_view bytes, std::size_t index) {
    return bytes[index] == '\n' || (bytes[index] == '\r' && index + 1 < bytes.size() && bytes[index + 1] == '\n');
}

// The file with every run of spaces between two other characters of a line cut to one space: what writing may
// not change. Runs at the start or end of a line keep their length.
std::string GapsClosed(std::string_view bytes) {
    std::string closed;
    for (std::size_t index = 0; index < bytes.size();) {
        std::size_t end = index;
        while (end < bytes.size() && bytes[end] == ' ')
            ++end;
        if (end == index) {
            closed += bytes[index++];
            continue;
        }
        const bool gap = index > 0 && bytes[index - 1] != '\n' && end < bytes.size() && !IsLineEnd(bytes, end);
        closed.append(gap ? 1 : end - index, ' ');
        index = end;
    }
    return closed;
}

// The bytes as a file that a reader takes in blocks.
class InputFile {
public:
    explicit InputFile(std::string_view bytes) : file_(std::tmpfile()) {
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        std::fflush(file_);
        std::rewind(file_);
    }
    ~InputFile() { std::fclose(file_); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    int descriptor() const { return fileno(file_); }

private:
    std::FILE* file_;
};

// The engine's form of a UTF-8 file without its byte-order mark, every LF that stands alone as CR LF: what the
// engine reads of the whole text. A second mark is text.
std::u16string EngineText(std::string_view bytes) {
    if (bytes.starts_with(text::kByteOrderMark))
        bytes.remove_prefix(text::kByteOrderMark.size());
    std::u16string text;
    for (const char16_t unit : decodeUtf8(bytes, kSourceName, 0)) {
        if (unit == u'\n' && (text.empty() || text.back() != u'\r'))
            text += u'\r';
        text += unit;
    }
    return text;
}

// A message as the tool shows it after reading it back: line breaks as LF, outer spaces trimmed.
std::u16string AsShown(std::u16string_view message) {
    std::u16string shown;
    for (std::size_t index = 0; index < message.size(); ++index) {
        if (message[index] == u'\r' && index + 1 < message.size() && message[index + 1] == u'\n')
            continue;
        shown += message[index] == u'\r' ? u'\n' : message[index];
    }
    return std::u16string(engine::withoutOuterSpaces(shown));
}

// What the engine reads of the whole text, in one piece as the windows hand it over.
engine::Reading WholeReading(std::string_view bytes) {
    engine::MessageReader<char16_t> reader;
    reader.feed(EngineText(bytes));
    return reader.finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    if (split == std::string_view::npos)
        return 0;
    const std::string_view file = input.substr(0, split);
    const std::string_view messageBytes = input.substr(split + 1);
    const std::u16string message = text::fromUtf8(messageBytes);
    const auto platform = std::make_shared<FixedPlatform>(u"HushLattice", engine::DateValue{2004, 3, 12, 14, 5});

    const InputFile cover(file);
    const bool valid = text::checkUtf8(file).ok();
    try {
        CoverReader counter(cover.descriptor(), kSourceName);
        Require(countRoom(counter) == WholeReading(file).bitsAvailable);
    } catch (const ToolError&) {
        Require(!valid);
        return 0;
    }
    Require(valid);

    // The message as the tool hides it, and its fit decided as the tool decides it.
    const protection::Plan planned = protection::plan(message, 0);
    ::lseek(cover.descriptor(), 0, SEEK_SET);
    CoverReader coverReader(cover.descriptor(), kSourceName);
    HeldCover held;
    const text::FittedStream fitted = holdCover(coverReader, planned.message, *platform, held);
    if (!fitted.fits) {
        Require(fitted.bitsNeeded == 0 || fitted.bitsNeeded > WholeReading(file).bitsAvailable);
        return 0;
    }
    std::string written;
    engine::GeneratorRandomDigits random(7);
    writeCover(coverReader, held, fitted.stream, random, [&](std::string_view bytes) { written.append(bytes); });
    Require(GapsClosed(written) == GapsClosed(file));

    const InputFile rewritten(written);
    CoverReader rewrittenReader(rewritten.descriptor(), kSourceName);
    const engine::Reading reading = readCover(rewrittenReader);
    Require(reading == WholeReading(written));
    if (planned.uncarried.empty())
        Require(text::withLfBreaks(reading.message) == AsShown(message));
    return 0;
}
