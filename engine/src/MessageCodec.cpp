// The engine's streaming API: the gap codec, the pair collapser and the hidden stream behind a reader and a
// writer fed in pieces.

#include "hushlattice/MessageCodec.h"

#include "engine/src/GapCodec.h"
#include "engine/src/IntegrityTag.h"
#include "engine/src/PairCollapser.h"
#include "engine/src/RawTagSearch.h"
#include "engine/src/RepairGaps.h"
#include "engine/src/StreamCode.h"
#include "engine/src/StreamRepair.h"
#include "engine/src/TextUtil.h"

#include <limits>
#include <optional>
#include <stdexcept>

namespace hushlattice::engine {

template <class Unit> struct MessageReader<Unit>::State {
    State(LineBreaks lineBreaks, std::unique_ptr<HeldUnits<Unit>> heldEdge, Repair repair)
        : repair(repair),
          gaps(lineBreaks, std::move(heldEdge), [this](std::string_view digits) { pairs.feed(digits); }),
          repairGaps(lineBreaks, kRepairGaps) {
        if (repair == Repair::Off)
            repairGaps.release();
    }

    // The gap digits of the last piece go on to the pairs at once, so that a reading holds only stream digits.
    // Where an edge begins that the text may end with, they are marked, to go back there if it does.
    void collapse() {
        const std::string_view digits = gaps.digits();
        if (gaps.edgeOpen() && markedEdge != gaps.edgesBegun()) {
            pairs.feed(digits.substr(0, gaps.edgeBegin()));
            edgeMark = pairs.mark();
            markedEdge = gaps.edgesBegun();
            pairs.feed(digits.substr(gaps.edgeBegin()));
        } else {
            pairs.feed(digits);
        }
        gaps.clearDigits();
    }

    // A damaged message, or a stream that does not begin with the start digit, may be a text as written that its
    // tag can prove; so may a text without a message whose gaps read otherwise as the routes it took left them.
    bool repairable(const Reading& reading) const {
        const std::string& digits = pairs.digits();
        return repair == Repair::Search && (reading.messageDamaged() || (!digits.empty() && digits.front() != '0') ||
                                            (reading.message.empty() && repairGaps.routesDiffer()));
    }

    // The message as written, proven by its tag: in the gaps as the format reads them, or else as the routes that
    // the text took left them.
    std::optional<Reading> repaired(bool textEnded) const {
        const GapReading& format = repairGaps.asFormatReads();
        if (std::optional<ProvenRepair> proven = RepairStream(format.gaps, format.lines, textEnded))
            return std::move(proven->reading);
        if (!repairGaps.routesDiffer())
            return std::nullopt;
        const GapReading& routes = repairGaps.asRoutesLeave();
        std::optional<ProvenRepair> proven = RepairStream(routes.gaps, routes.lines, textEnded);
        if (!proven)
            return std::nullopt;
        Repairs& repairs = proven->reading.repairs;
        repairs.noBreakSpaces = repairGaps.noBreakGapsBefore(proven->leadGap);
        repairs.breaksJoined = repairGaps.joinedGapsBefore(proven->leadGap);
        if (repairs.nearLine == 0)
            repairs.nearLine = routes.lines.lineOf(repairGaps.firstDifferentGap());
        return std::move(proven->reading);
    }

    // Whether more gaps may yet bring a tag that a repair needs: neither reading of the gaps has found one, and the
    // gaps that a repair searches are not all there.
    bool tagMayCome() const {
        const auto awaited = [](const GapReading& reading) {
            return !reading.gaps.full() && FindRawTags(reading.gaps, reading.lines, 1, false).empty();
        };
        return awaited(repairGaps.asFormatReads()) &&
               (!repairGaps.routesDiffer() || awaited(repairGaps.asRoutesLeave()));
    }

    Repair repair;
    PairCollapser pairs{kKeptStreamDigits};
    GapReader<Unit> gaps;
    // While a repair may need them, the text's first gaps as they are, before their pairs are folded.
    RepairGaps<Unit> repairGaps;
    PairCollapser::Mark edgeMark;
    std::uint64_t markedEdge = 0; // the edge that edgeMark is for, by its number
    // The stream digits kept when the reading is next tried; each trial doubles them, so that all the trials of a
    // reading cost as much as one reading of the digits kept.
    std::size_t nextTrial = 256;
    std::optional<Reading> settled; // what the reading found, once more text could change none of it
};

template <class Unit>
MessageReader<Unit>::MessageReader(LineBreaks lineBreaks, std::unique_ptr<HeldUnits<Unit>> heldEdge, Repair repair)
    : state_(std::make_unique<State>(lineBreaks, std::move(heldEdge), repair)) {}

template <class Unit> MessageReader<Unit>::~MessageReader() = default;
template <class Unit> MessageReader<Unit>::MessageReader(MessageReader&&) noexcept = default;
template <class Unit> MessageReader<Unit>& MessageReader<Unit>::operator=(MessageReader&&) noexcept = default;

template <class Unit> void MessageReader<Unit>::feed(std::basic_string_view<Unit> piece) {
    // While the reading is unsettled, a long piece goes a slice at a time, so that it settles, and stops reading the
    // gaps that a repair needs one unit at a time, as early in the text as it can.
    constexpr std::size_t kSliceUnits = 16 * 1024;
    while (!state_->settled && piece.size() > kSliceUnits) {
        feedSlice(piece.substr(0, kSliceUnits));
        piece.remove_prefix(kSliceUnits);
    }
    feedSlice(piece);
}

template <class Unit> void MessageReader<Unit>::feedSlice(std::basic_string_view<Unit> piece) {
    State& state = *state_;
    state.gaps.feed(piece);
    state.repairGaps.feed(piece);
    state.collapse();
    const std::size_t kept = state.pairs.digits().size();
    // Digits of an edge may yet be taken back: no trial settles on them.
    if (!state.pairs.keeping() || kept < state.nextTrial || state.gaps.edgeOpen())
        return;
    // Once settled, the digits kept stay as they are: the stream digits after them matter to nothing.
    Reading trial;
    state.nextTrial = 2 * kept;
    if (!ReadStream(state.pairs.digits(), state.pairs.disagreeing(), trial))
        return;
    if (state.repairable(trial)) {
        // A repair needs the gaps to its tag's end; without a tag among them, all the gaps that it searches.
        std::optional<Reading> repaired = state.repaired(false);
        if (!repaired && state.tagMayCome())
            return;
        if (repaired)
            trial = std::move(*repaired);
    }
    state.settled = std::move(trial);
    state.pairs.keepNoMore();
    state.repairGaps.release();
}

template <class Unit> bool MessageReader<Unit>::settled() const {
    return state_->settled.has_value();
}

template <class Unit> std::int32_t MessageReader<Unit>::bitsAvailable() const {
    return state_->gaps.bitsAvailable();
}

template <class Unit> Reading MessageReader<Unit>::finish() {
    State& state = *state_;
    const bool endsInEdge = state.gaps.edgeOpen();
    state.gaps.finish();
    if (endsInEdge) {
        state.gaps.clearDigits();
        state.pairs.rollBack(state.edgeMark);
    } else {
        state.collapse();
    }
    state.repairGaps.finish();
    state.pairs.finish();
    Reading reading;
    if (state.settled) {
        reading = std::move(*state.settled);
    } else {
        ReadStream(state.pairs.digits(), state.pairs.disagreeing(), reading);
        if (state.repairable(reading)) {
            if (std::optional<Reading> repaired = state.repaired(true))
                reading = std::move(*repaired);
        }
    }
    reading.errorCount = state.pairs.errorCount();
    reading.bitsAvailable = state.gaps.bitsAvailable();
    return reading;
}

template <class Unit> struct RoomCounter<Unit>::State {
    State(LineBreaks lineBreaks, std::unique_ptr<HeldUnits<Unit>> heldEdge)
        : gaps(lineBreaks, std::move(heldEdge), [](std::string_view) {}) {}

    GapReader<Unit> gaps;
};

template <class Unit>
RoomCounter<Unit>::RoomCounter(LineBreaks lineBreaks, std::unique_ptr<HeldUnits<Unit>> heldEdge)
    : state_(std::make_unique<State>(lineBreaks, std::move(heldEdge))) {}

template <class Unit> RoomCounter<Unit>::~RoomCounter() = default;
template <class Unit> RoomCounter<Unit>::RoomCounter(RoomCounter&&) noexcept = default;
template <class Unit> RoomCounter<Unit>& RoomCounter<Unit>::operator=(RoomCounter&&) noexcept = default;

template <class Unit> void RoomCounter<Unit>::feed(std::basic_string_view<Unit> piece) {
    state_->gaps.feed(piece);
    state_->gaps.clearDigits();
}

template <class Unit> void RoomCounter<Unit>::finish() {
    state_->gaps.finish();
}

template <class Unit> std::int32_t RoomCounter<Unit>::bitsAvailable() const {
    return state_->gaps.bitsAvailable();
}

Stream::Stream(std::u16string_view message, const Platform& platform)
    : Stream(message, platform, std::numeric_limits<std::int32_t>::max()) {}

Stream::Stream(std::u16string_view message, const Platform& platform, std::int32_t bitsAvailable)
    : hasMessage_(!withoutOuterSpaces(message).empty()) {
    digits_ = BuildStream(message, bitsAvailable, platform, info_);
    refused_ = digits_.empty();
    // The tag takes only gaps that would hold random digits: those after the stream and its three 0 within the room.
    constexpr std::int64_t kThreeZeros = 3;
    const std::int64_t spareDigits = bitsAvailable / 4 - static_cast<std::int64_t>(digits_.size()) - kThreeZeros;
    if (hasMessage_ && !refused_ && spareDigits >= static_cast<std::int64_t>(kTagDigits))
        tag_ = TagOf(std::string_view(digits_).substr(0, MessageBlockDigits(digits_)));
}

namespace {

// A refused stream has nothing to write: handing the text on unchanged would pass it off as holding the message.
const Stream& Writable(const Stream& stream) {
    if (stream.refused())
        throw std::invalid_argument("a refused stream cannot be written: its message does not fit in the room");
    return stream;
}

} // namespace

template <class Unit> struct MessageWriter<Unit>::State {
    State(const Stream& stream, RandomDigits& random, LineBreaks lineBreaks, std::unique_ptr<HeldUnits<Unit>> heldEdge)
        : gaps(stream.digits(), stream.tag(), stream.hasMessage(), random, lineBreaks, std::move(heldEdge)) {}

    GapWriter<Unit> gaps;
};

template <class Unit>
MessageWriter<Unit>::MessageWriter(const Stream& stream, RandomDigits& random, LineBreaks lineBreaks,
                                   std::unique_ptr<HeldUnits<Unit>> heldEdge)
    : state_(std::make_unique<State>(Writable(stream), random, lineBreaks, std::move(heldEdge))) {}

template <class Unit> MessageWriter<Unit>::~MessageWriter() = default;
template <class Unit> MessageWriter<Unit>::MessageWriter(MessageWriter&&) noexcept = default;
template <class Unit> MessageWriter<Unit>& MessageWriter<Unit>::operator=(MessageWriter&&) noexcept = default;

template <class Unit> void MessageWriter<Unit>::feed(std::basic_string_view<Unit> piece, std::basic_string<Unit>& out) {
    state_->gaps.feed(piece, out);
}

template <class Unit> void MessageWriter<Unit>::finish(std::basic_string<Unit>& out) {
    state_->gaps.finish(out);
}

template <class Unit> void MessageWriter<Unit>::feed(std::basic_string_view<Unit> piece, const Write& write) {
    state_->gaps.feed(piece, write);
}

template <class Unit> void MessageWriter<Unit>::finish(const Write& write) {
    state_->gaps.finish(write);
}

template class MessageReader<char>;
template class MessageReader<char16_t>;
template class RoomCounter<char>;
template class RoomCounter<char16_t>;
template class MessageWriter<char>;
template class MessageWriter<char16_t>;

} // namespace hushlattice::engine
