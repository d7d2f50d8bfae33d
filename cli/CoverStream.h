#pragma once

#include "cli/Files.h"
#include "cli/SpillFile.h"
#include "hushlattice/MessageCodec.h"
#include "hushlattice/Platform.h"
#include "hushlattice/RandomDigits.h"
#include "hushlattice/Reading.h"
#include "text/CoverBlocks.h"
#include "text/Utf8Check.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace hushlattice::cli {

// A cover text read block by block, as a file or a pipe delivers it, so that no text is ever held whole. Each
// block is checked as it comes: a NUL byte or bad UTF-8 throws a ToolError with its offset in the source (a NUL
// byte before bad UTF-8 in the same block). A block never ends within a UTF-8 sequence, so that a sequence that
// the text cuts off is never passed on. The byte-order mark is set apart; every other byte is the text's, to be
// passed on as it is apart from the gaps.
class CoverReader {
public:
    static constexpr std::size_t kBlockBytes = text::kCoverBlockBytes;

    // Opens the source; throws a ToolError when it cannot.
    explicit CoverReader(const Source& source);
    // Reads from a descriptor that the caller keeps open, named as name in errors.
    CoverReader(int descriptor, std::string name);
    ~CoverReader();
    CoverReader(const CoverReader&) = delete;
    CoverReader& operator=(const CoverReader&) = delete;

    // The next block of the text, empty at its end; valid until the next call.
    std::string_view next();
    // The byte-order mark, or nothing; known once next() has been called.
    std::string_view byteOrderMark() const;
    // Whether the text can be read again from its start, as a regular file can; rewind() starts it again.
    bool readsAgain() const { return start_ >= 0; }
    void rewind();
    // Whether the text read since its start or since rewind() was as long as the file when it was opened.
    bool readAsOpened() const { return bytesRead_ == size_; }
    const std::string& name() const { return name_; }

private:
    std::size_t fill(std::size_t from);

    int descriptor_;
    bool ownsDescriptor_;
    std::string name_;
    std::unique_ptr<char[]> block_;
    off_t start_ = -1; // where the text starts in a regular file
    off_t size_ = -1;  // and its length from there when it was opened
    off_t bytesRead_ = 0;
    text::Utf8Checker checker_;
    bool started_ = false;
    bool hasByteOrderMark_ = false;
    std::size_t carriedFrom_ = 0; // where the last block's open UTF-8 sequence lies, to begin the next block
    std::size_t carried_ = 0;
};

// Reads a cover text to its end, and what the engine's reader found in it. Nothing of the text is held, its
// trailing edge included: a reading needs only the digits of the gaps.
engine::Reading readCover(CoverReader& reader, engine::Repair repair = engine::Repair::Search);

// The room of a cover text, read to its end without its stream, which only a message needs.
std::int32_t countRoom(CoverReader& reader);

// The start of a cover text, read for hiding until its room takes the hidden message's whole stream, or to its
// end, and the fit decided on it (text::fitStream). A text that reads again is only counted, and written from its
// start; any other is held until it is written, in memory up to a few MiB and in a temporary file beyond.
struct HeldCover {
    std::unique_ptr<SpillFile> held; // none when the text is read again, or was not read at all
    bool readAgain = false;          // the text was counted, and is written from its start
};
text::FittedStream holdCover(CoverReader& reader, std::u16string_view hidden, const engine::Platform& platform,
                             HeldCover& held);

// Reads a cover text to its end, as readCover does, and holds it to be written again, as holdCover does.
engine::Reading readAndHoldCover(CoverReader& reader, HeldCover& held);

// Rewrites the gaps of a cover text from a stream: first the text held, then the rest of the reader's. The text
// goes to write as soon as it is rewritten, a block at a time, the byte-order mark first. A text read again must
// prove the same as it was counted, as long as when it was opened and with room for the whole stream; otherwise
// (a file cut short or grown meanwhile) a ToolError with status 2 ends the writing before anything is committed.
// With noBreakSpacesMadeSpaces, every no-break space of the text becomes a space first, for a message that a repair
// read with them as spaces.
void writeCover(CoverReader& reader, HeldCover& held, const engine::Stream& stream, engine::RandomDigits& random,
                const std::function<void(std::string_view)>& write, bool noBreakSpacesMadeSpaces = false);

// Writes a cover text held or read again as it is, byte for byte; a text read again must prove as long as when it
// was opened, or a ToolError with status 2 ends the writing before anything is committed.
void copyCover(CoverReader& reader, HeldCover& held, const std::function<void(std::string_view)>& write);

} // namespace hushlattice::cli
