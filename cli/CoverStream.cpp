#include "cli/CoverStream.h"

#include <cstring>
#include <unistd.h>

namespace hushlattice::cli {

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

} // namespace hushlattice::cli
