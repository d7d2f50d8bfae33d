#include "cli/CoverStream.h"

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

using engine::HeldUnits;
using engine::LineBreaks;
using engine::MessageWriter;
using engine::RandomDigits;
using engine::Reading;
using engine::Stream;

CoverReader::CoverReader(const Source& source) : CoverReader(openSource(source), source.displayName()) {
    ownsDescriptor_ = !source.isStandardInput();
}

CoverReader::CoverReader(int descriptor, std::string name)
    : descriptor_(descriptor), ownsDescriptor_(false), name_(std::move(name)), block_(new char[BlockBytes]) {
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
    const std::size_t got = readSome(descriptor_, block_.get() + from, BlockBytes - from, name_);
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

// The trailing edge of a text, held where it costs no memory however long it runs. A long run of one unit (the
// blank lines or spaces that end many texts) is held as its length; anything else goes to a spill file.
class SpilledEdge final : public HeldUnits<char> {
public:
    void append(std::string_view units) override {
        while (!units.empty()) {
            const std::size_t length = std::min(units.find_first_not_of(units.front()), units.size());
            if (runLength_ != 0 && units.front() == runUnit_) {
                runLength_ += length;
            } else if (length >= LongRun) {
                spillRun();
                runUnit_ = units.front();
                runLength_ = length;
            } else {
                // Short runs go to the file as they are, as many together as the units hold.
                spillRun();
                std::size_t end = length;
                while (end < units.size()) {
                    const std::size_t next = std::min(units.find_first_not_of(units[end], end), units.size());
                    if (next - end >= LongRun)
                        break;
                    end = next;
                }
                file_.append(units.substr(0, end));
                units.remove_prefix(end);
                continue;
            }
            units.remove_prefix(length);
        }
    }
    bool empty() const override { return file_.empty() && runLength_ == 0; }
    void takeAll(const Take& take) override {
        file_.takeAll(take);
        takeRun(take);
    }

private:
    // Runs shorter than this are cheaper to keep as bytes.
    static constexpr std::size_t LongRun = 64;
    static constexpr std::uint64_t RunPiece = 64 * 1024;
    static constexpr std::size_t MemoryBytes = 1024 * 1024;

    // Hands the run held as a length on in pieces, and forgets it.
    void takeRun(const Take& take) {
        const std::string piece(std::size_t(std::min(runLength_, RunPiece)), runUnit_);
        for (std::uint64_t now; runLength_ != 0; runLength_ -= now) {
            now = std::min(runLength_, RunPiece);
            take(std::string_view(piece.data(), std::size_t(now)));
        }
    }
    // Moves the run held as a length to the file, where other units follow it.
    void spillRun() {
        takeRun([this](std::string_view units) { file_.append(units); });
    }

    SpillFile file_{MemoryBytes};
    char runUnit_ = 0;
    std::uint64_t runLength_ = 0; // units of runUnit_ after those in the file
};

// The reader's blocks as the engine's feeding takes them.
text::NextBlock blocksOf(CoverReader& reader) {
    return [&reader] { return reader.next(); };
}

} // namespace

Reading readCover(CoverReader& reader) {
    return text::readBlocks(blocksOf(reader), std::make_unique<SpilledEdge>());
}

std::int32_t countRoom(CoverReader& reader) {
    return text::roomOfBlocks(blocksOf(reader), std::numeric_limits<std::int64_t>::max(),
                              std::make_unique<SpilledEdge>())
        .bitsAvailable;
}

text::FittedStream holdCover(CoverReader& reader, std::u16string_view hidden, const engine::Platform& platform,
                             HeldCover& held) {
    // Bytes of a pipe beyond these go to a temporary file.
    constexpr std::size_t HeldInMemory = 4 * 1024 * 1024;
    if (!reader.readsAgain())
        held.held = std::make_unique<SpillFile>(HeldInMemory);
    text::FittedStream fitted = text::fitStream(blocksOf(reader), hidden, platform, std::make_unique<SpilledEdge>(),
                                                [&held](std::string_view bytes) {
                                                    if (held.held)
                                                        held.held->append(bytes);
                                                });
    if (!held.held) {
        reader.rewind();
        held.readAgain = true;
    }
    return fitted;
}

void writeCover(CoverReader& reader, HeldCover& held, const Stream& stream, RandomDigits& random,
                const std::function<void(std::string_view)>& write) {
    MessageWriter<char> writer(stream, random, LineBreaks::LineFeed, std::make_unique<SpilledEdge>());
    // The rewritten text gathers to a block's size before it goes, so that it takes as few writes as it was read in.
    std::string out;
    const auto writeGathered = [&] {
        write(out);
        out.clear();
    };
    const MessageWriter<char>::Write writeOut = [&](std::string_view bytes) {
        out.append(bytes);
        if (out.size() >= CoverReader::BlockBytes)
            writeGathered();
    };
    // The byte-order mark is known once the first block is read.
    const bool fromHeld = held.held && !held.held->empty();
    std::string_view block = fromHeld ? std::string_view() : reader.next();
    write(reader.byteOrderMark());
    if (fromHeld) {
        held.held->takeAll([&](std::string_view bytes) { writer.feed(bytes, writeOut); });
        block = reader.next();
    }
    // A text read again is counted again, as far as it takes the stream.
    std::optional<engine::RoomCounter<char>> room;
    if (held.readAgain)
        room.emplace(LineBreaks::LineFeed, std::make_unique<SpilledEdge>());
    for (; !block.empty(); block = reader.next()) {
        writer.feed(block, writeOut);
        if (room && room->bitsAvailable() < stream.bits())
            room->feed(block);
    }
    writer.finish(writeOut);
    if (room) {
        room->finish();
        if (!reader.readAsOpened() || room->bitsAvailable() < stream.bits())
            throw ToolError{ExitStatus::UsageOrInput,
                            reader.name() + " changed while it was read: it is no longer the text whose room was "
                                            "counted, so the message was not written whole"};
    }
    writeGathered();
}

} // namespace hushlattice::cli
