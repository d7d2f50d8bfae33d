#include "cli/CoverStream.h"

#include "cli/NoBreakSpaces.h"
#include "cli/SpilledEdge.h"
#include "cli/Utf8.h"
#include "text/CoverBlocks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace hushlattice::cli {

using engine::LineBreaks;
using engine::MessageWriter;
using engine::RandomDigits;
using engine::Reading;
using engine::Stream;

CoverReader::CoverReader(const Source& source) : CoverReader(openSource(source), source.displayName()) {
    ownsDescriptor_ = !source.isStandardInput();
}

CoverReader::CoverReader(int descriptor, std::string name)
    : descriptor_(descriptor), ownsDescriptor_(false), name_(std::move(name)), block_(new char[kBlockBytes]) {
    struct stat status {};
    if (::fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode)) {
        start_ = ::lseek(descriptor_, 0, SEEK_CUR);
        size_ = status.st_size - start_;
    }
}

CoverReader::~CoverReader() {
    if (ownsDescriptor_)
        ::close(descriptor_);
}

std::string_view CoverReader::byteOrderMark() const {
    return hasByteOrderMark_ ? text::kByteOrderMark : std::string_view();
}

void CoverReader::rewind() {
    if (::lseek(descriptor_, start_, SEEK_SET) != start_)
        throw ToolError{ExitStatus::UsageOrInput, "cannot read " + name_ + " again: " + std::strerror(errno)};
    checker_ = text::Utf8Checker();
    bytesRead_ = 0;
    started_ = false;
    hasByteOrderMark_ = false;
    carriedFrom_ = carried_ = 0;
}

std::size_t CoverReader::fill(std::size_t from) {
    const std::size_t got = readSome(descriptor_, block_.get() + from, kBlockBytes - from, name_);
    bytesRead_ += off_t(got);
    const text::Utf8Check check =
        got > 0 ? checker_.check(std::string_view(block_.get() + from, got)) : checker_.finish();
    if (!check.ok())
        throw checkError(name_, check);
    return got;
}

std::string_view CoverReader::next() {
    std::memmove(block_.get(), block_.get() + carriedFrom_, carried_);
    std::size_t size = carried_;
    std::size_t skip = 0;
    for (;;) {
        const std::size_t got = fill(size);
        size += got;
        if (!started_) {
            // The first block holds the whole byte-order mark, if there is one, however a pipe splits it.
            if (got != 0 && size < text::kByteOrderMark.size())
                continue;
            started_ = true;
            hasByteOrderMark_ = std::string_view(block_.get(), size).starts_with(text::kByteOrderMark);
            skip = hasByteOrderMark_ ? text::kByteOrderMark.size() : 0;
        }
        // A sequence that the block cuts off begins the next block; a block of nothing else, or of the mark
        // alone, is not the end: the text follows.
        carried_ = std::size_t(checker_.openBytes());
        carriedFrom_ = size - carried_;
        if (carriedFrom_ > skip || got == 0)
            return std::string_view(block_.get() + skip, carriedFrom_ - skip);
    }
}

namespace {

// The reader's blocks as the engine's feeding takes them.
text::NextBlock blocksOf(CoverReader& reader) {
    return [&reader] { return reader.next(); };
}

} // namespace

// A reading needs none of a text's edge: the engine holds nothing of it.
Reading readCover(CoverReader& reader, engine::Repair repair) {
    return text::readBlocks(blocksOf(reader), repair);
}

std::int32_t countRoom(CoverReader& reader) {
    return text::roomOfBlocks(blocksOf(reader), std::numeric_limits<std::int64_t>::max()).bitsAvailable;
}

namespace {

// Goes over a cover text for writing it again: a text that reads again is only read, and started again for the
// writing; any other is held as it is read, in memory up to a few MiB and in a temporary file beyond.
template <class Pass> auto holdingPass(CoverReader& reader, HeldCover& held, Pass pass) {
    // Bytes of a pipe beyond these go to a temporary file.
    constexpr std::size_t kHeldInMemory = 4 * 1024 * 1024;
    if (!reader.readsAgain())
        held.held = std::make_unique<SpillFile>(kHeldInMemory);
    auto result = pass([&held](std::string_view bytes) {
        if (held.held)
            held.held->append(bytes);
    });
    if (!held.held) {
        reader.rewind();
        held.readAgain = true;
    }
    return result;
}

// Hands a text held or read again to take from its start, a block at a time: first what was held, then the rest of
// the reader's; its byte-order mark goes to write before any of it.
void replayCover(CoverReader& reader, HeldCover& held, const std::function<void(std::string_view)>& write,
                 const std::function<void(std::string_view)>& take) {
    // The byte-order mark is known once the first block is read.
    const bool fromHeld = held.held && !held.held->empty();
    std::string_view block = fromHeld ? std::string_view() : reader.next();
    write(reader.byteOrderMark());
    if (fromHeld) {
        held.held->takeAll(take);
        block = reader.next();
    }
    for (; !block.empty(); block = reader.next())
        take(block);
}

// The bytes of a text read again must be those that were counted or read: as many as when it was opened.
void requireUnchanged(const CoverReader& reader, bool changed) {
    if (!reader.readAsOpened() || changed)
        throw ToolError{ExitStatus::UsageOrInput, reader.name() + " changed while it was read: it is no longer the "
                                                                  "text that was read, so it was not written whole"};
}

} // namespace

text::FittedStream holdCover(CoverReader& reader, std::u16string_view hidden, const engine::Platform& platform,
                             HeldCover& held) {
    return holdingPass(reader, held, [&](const auto& keep) {
        return text::fitStream(blocksOf(reader), hidden, platform, nullptr, keep);
    });
}

Reading readAndHoldCover(CoverReader& reader, HeldCover& held) {
    return holdingPass(reader, held, [&](const auto& keep) {
        return text::readBlocks([&] {
            const std::string_view block = reader.next();
            keep(block);
            return block;
        });
    });
}

void copyCover(CoverReader& reader, HeldCover& held, const std::function<void(std::string_view)>& write) {
    replayCover(reader, held, write, write);
    if (held.readAgain)
        requireUnchanged(reader, false);
}

void writeCover(CoverReader& reader, HeldCover& held, const Stream& stream, RandomDigits& random,
                const std::function<void(std::string_view)>& write, bool noBreakSpacesMadeSpaces) {
    MessageWriter<char> writer(stream, random, LineBreaks::LineFeed, std::make_unique<SpilledEdge>());
    // The rewritten text gathers to a block's size before it goes, so that it takes as few writes as it was read in.
    std::string out;
    const auto writeGathered = [&] {
        write(out);
        out.clear();
    };
    const MessageWriter<char>::Write writeOut = [&](std::string_view bytes) {
        out.append(bytes);
        if (out.size() >= CoverReader::kBlockBytes)
            writeGathered();
    };
    // A text read again is counted again, as far as it takes the stream.
    std::optional<engine::RoomCounter<char>> room;
    if (held.readAgain)
        room.emplace(LineBreaks::LineFeed);
    NoBreakSpacesMadeSpaces spaces;
    replayCover(reader, held, write, [&](std::string_view block) {
        if (noBreakSpacesMadeSpaces)
            block = spaces.convert(block);
        writer.feed(block, writeOut);
        if (room && room->bitsAvailable() < stream.bits())
            room->feed(block);
    });
    writer.finish(writeOut);
    if (room) {
        room->finish();
        requireUnchanged(reader, room->bitsAvailable() < stream.bits());
    }
    writeGathered();
}

} // namespace hushlattice::cli
