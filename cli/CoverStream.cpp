#include "cli/CoverStream.h"

#include "engine/src/GapCodec.h"
#include "engine/src/PairCollapser.h"

#include <cstring>
#include <unistd.h>

namespace hushlattice::cli {

namespace {

// The stream digits that a reading keeps: the longest stream that the tool writes (a message of MaxMessageBytes
// characters that each take an escape, and the information block) with room to spare. Digits beyond them, which
// only a text made to deceive could make part of a message, are counted for errors but not kept.
constexpr std::size_t KeptStreamDigits = 8 * 1024 * 1024;

std::string_view bytesOf(QByteArrayView block) {
    return std::string_view(block.data(), std::size_t(block.size()));
}

} // namespace

CoverReader::CoverReader(const Source& source) : CoverReader(openSource(source), source.displayName()) {
    ownsDescriptor_ = !source.isStandardInput();
}

CoverReader::CoverReader(int descriptor, QString name)
    : descriptor_(descriptor), ownsDescriptor_(false), name_(std::move(name)), block_(new char[BlockBytes]) {}

CoverReader::~CoverReader() {
    if (ownsDescriptor_)
        ::close(descriptor_);
}

QByteArrayView CoverReader::byteOrderMark() const {
    return hasByteOrderMark_ ? QByteArrayView(ByteOrderMark.data(), qsizetype(ByteOrderMark.size())) : QByteArrayView();
}

qsizetype CoverReader::fill(qsizetype from) {
    const qsizetype got = readSome(descriptor_, block_.get() + from, BlockBytes - from, name_);
    const QByteArrayView bytes(block_.get() + from, got);
    if (got > 0) {
        if (const void* nul = std::memchr(bytes.data(), '\0', std::size_t(got)))
            throw nulByteError(name_, offset_ + (static_cast<const char*>(nul) - bytes.data()));
    }
    const qint64 bad = got > 0 ? checker_.check(bytes) : checker_.finish();
    if (bad >= 0)
        throw badUtf8Error(name_, bad);
    offset_ += got;
    return got;
}

QByteArrayView CoverReader::next() {
    if (!started_) {
        // The first block holds the whole byte-order mark, if there is one, however a pipe splits it.
        started_ = true;
        const QByteArrayView mark(ByteOrderMark.data(), qsizetype(ByteOrderMark.size()));
        qsizetype size = 0;
        for (qsizetype got = -1; size < mark.size() && got != 0;)
            size += got = fill(size);
        hasByteOrderMark_ = QByteArrayView(block_.get(), size).startsWith(mark);
        const qsizetype skip = hasByteOrderMark_ ? mark.size() : 0;
        // A block of the mark alone is not the end: the text follows in the next.
        if (size > skip || size < mark.size())
            return QByteArrayView(block_.get() + skip, size - skip);
    }
    return QByteArrayView(block_.get(), fill(0));
}

void readCover(CoverReader& reader, HushLatticeText& engine) {
    GapReader<char> gaps(LineBreaks::LineFeed);
    PairCollapser pairs(KeptStreamDigits);
    // The stream digits are kept only until the reading is settled, which a text written by this program is
    // after its first few hundred digits.
    std::size_t nextTrial = 256;
    for (QByteArrayView block = reader.next(); !block.isEmpty(); block = reader.next()) {
        gaps.feed(bytesOf(block));
        pairs.feed(gaps.digits());
        gaps.clearDigits();
        if (pairs.keeping() && pairs.digits().size() >= nextTrial) {
            if (engine.readStream(pairs.digits(), pairs.disagreeing(), 0, 0))
                pairs.keepNoMore();
            nextTrial = 2 * pairs.digits().size();
        }
    }
    gaps.finish();
    pairs.feed(gaps.digits());
    pairs.finish();
    engine.readStream(pairs.takeDigits(), pairs.disagreeing(), pairs.errorCount(), gaps.bitsAvailable());
}

HeldCover holdCover(CoverReader& reader, std::int64_t streamBits) {
    HeldCover held;
    GapReader<char> room(LineBreaks::LineFeed);
    while (room.bitsAvailable() < streamBits) {
        const QByteArrayView block = reader.next();
        if (block.isEmpty()) {
            room.finish();
            held.whole = true;
            break;
        }
        held.blocks.push_back(block.toByteArray());
        room.feed(bytesOf(block));
        room.clearDigits();
    }
    held.bitsAvailable = room.bitsAvailable();
    return held;
}

void writeCover(CoverReader& reader, const std::vector<QByteArray>& held, const std::string& stream, bool hasMessage,
                RandomDigits& random, const std::function<void(QByteArrayView)>& write) {
    GapWriter<char> writer(stream, hasMessage, random, LineBreaks::LineFeed);
    std::string out;
    const auto writeOut = [&] { write(QByteArrayView(out.data(), qsizetype(out.size()))); };
    const auto rewrite = [&](QByteArrayView block) {
        out.clear();
        writer.feed(bytesOf(block), out);
        writeOut();
    };
    // The byte-order mark is known once the first block is read.
    QByteArrayView block = held.empty() ? reader.next() : QByteArrayView();
    write(reader.byteOrderMark());
    for (const QByteArray& heldBlock : held)
        rewrite(heldBlock);
    if (!held.empty())
        block = reader.next();
    for (; !block.isEmpty(); block = reader.next())
        rewrite(block);
    out.clear();
    writer.finish(out);
    writeOut();
}

} // namespace hushlattice::cli
