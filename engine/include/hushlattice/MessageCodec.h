#pragma once

#include "hushlattice/Platform.h"
#include "hushlattice/RandomDigits.h"
#include "hushlattice/Reading.h"
#include "hushlattice/TextPieces.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hushlattice::engine {

// The hidden format over a cover text that arrives in pieces of any split: mid-line, between a CR and its LF,
// within a UTF-8 sequence. Units are UTF-8 bytes (char) or UTF-16 units (char16_t). The text's edges (every unit
// up to the space before its first and after its last other unit) hold no gap and pass on unchanged.

// Reads the message hidden in a cover text fed in pieces. A reading needs only the digits of the gaps, never the
// units of the text: units up to the space that end the pieces so far, which are the trailing edge unless more
// text follows, are read at once, and what they gave is taken back when the text ends there (in heldEdge, when the
// caller gives one, they are held and read once text follows). Of the stream a reading holds at most
// kKeptStreamDigits digits, and none more once it is settled, whatever the length of the text; and, while it takes
// a piece, a digit for each gap of the piece.
template <class Unit> class MessageReader {
public:
    // The stream digits that a reading keeps at most: more than the longest stream that a message of a mebibyte
    // of characters that each take an escape makes, with its information. Digits beyond them, which only a text
    // made to deceive could make part of a message, count for errors and room but are not kept.
    static constexpr std::size_t kKeptStreamDigits = 8 * 1024 * 1024;

    // With Repair::Search, a damaged message is searched for as written, where an integrity tag can prove it.
    explicit MessageReader(LineBreaks lineBreaks = LineBreaks::CrLf,
                           std::unique_ptr<HeldUnits<Unit>> heldEdge = nullptr, Repair repair = Repair::Search);
    ~MessageReader();
    MessageReader(MessageReader&&) noexcept;
    MessageReader& operator=(MessageReader&&) noexcept;

    void feed(std::basic_string_view<Unit> piece);
    // Whether more text can no longer change the message, its damage or the information: only the error count
    // and the room, which count the whole text, still grow. A text as written settles within its first few
    // hundred gaps after the stream.
    bool settled() const;
    // The room of the gaps found so far.
    std::int32_t bitsAvailable() const;
    // Ends the text and gives what the reading found.
    Reading finish();

private:
    void feedSlice(std::basic_string_view<Unit> piece);

    struct State;
    std::unique_ptr<State> state_;
};

// Counts the room of a cover text fed in pieces, as a MessageReader does, but reads no message: it holds nothing
// of the text, but the trailing edge in heldEdge when the caller gives one.
template <class Unit> class RoomCounter {
public:
    explicit RoomCounter(LineBreaks lineBreaks = LineBreaks::CrLf, std::unique_ptr<HeldUnits<Unit>> heldEdge = nullptr);
    ~RoomCounter();
    RoomCounter(RoomCounter&&) noexcept;
    RoomCounter& operator=(RoomCounter&&) noexcept;

    void feed(std::basic_string_view<Unit> piece);
    // Ends the text; a trailing edge holds no gap, so only a text fed in full counts its room whole.
    void finish();
    // The room of the gaps found so far.
    std::int32_t bitsAvailable() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The digits that a writing hides for a message in a room, and the information that they record. Outer spaces of
// the message are not written; its line breaks may be LF or CR LF alike, and each is written as the CR LF that the
// format carries. A message is refused when its characters do not fit in the room; a message that fits loses, in
// this order, the information block, its check digit and the message block's terminator and check digit, as far
// as the room falls short.
class Stream {
public:
    // The whole stream, as any room that takes all of it gets it.
    Stream(std::u16string_view message, const Platform& platform);
    // The stream cut to a text of bitsAvailable.
    Stream(std::u16string_view message, const Platform& platform, std::int32_t bitsAvailable);
    // The stream of a message as a reading found it, cut to a text of bitsAvailable, with the information that the
    // reading found in place of the platform's title, version and clock: the message written again as it was.
    Stream(std::u16string_view message, const Info& info, std::int32_t bitsAvailable);

    bool refused() const { return refused_; }
    // Each digit '0' to '3' fills two gaps; empty when refused, "0" alone for an empty message.
    const std::string& digits() const { return digits_; }
    // The room that the stream takes.
    std::int64_t bits() const { return 4 * static_cast<std::int64_t>(digits_.size()); }
    // The integrity tag that follows the stream's three 0, in gaps that would otherwise hold random digits, and again
    // with three 0 before it through the filler where the text holds it whole; empty where the room leaves no place
    // for all of it, and for an empty message.
    const std::string& tag() const { return tag_; }
    // The room that the stream, its three 0 and its tag take: a text with this much room takes the tag whole.
    std::int64_t bitsWithTag() const {
        return tag_.empty() ? bits() : bits() + 4 * (3 + static_cast<std::int64_t>(tag_.size()));
    }
    bool hasMessage() const { return hasMessage_; }
    // The information as written: its fields that fit are Present, the others None.
    const Info& info() const { return info_; }

private:
    std::string digits_;
    std::string tag_;
    bool refused_ = false;
    bool hasMessage_ = false;
    Info info_;
};

// Rewrites every gap of a cover text fed in pieces: each digit of the stream fills two gaps in a row, then three
// 0, then the stream's integrity tag, then random digits (all 0 for an empty message, which removes any message), to
// the last gap of the text; the tag goes again through the first of those random digits, wherever the text holds
// the whole copy. Of the text a writing holds only a block of output, what it wrote since the first gap of a copy
// until its last (64 Ki units at most), and the units up to the space that end the pieces so far, in heldEdge when
// the caller gives one.
template <class Unit> class MessageWriter {
public:
    using Write = std::function<void(std::basic_string_view<Unit>)>;

    // The random source must outlive the writer. A refused stream has nothing to write: the caller asks
    // stream.refused() first, and a writer given one throws std::invalid_argument rather than hand the text on
    // as if it held the message.
    MessageWriter(const Stream& stream, RandomDigits& random, LineBreaks lineBreaks = LineBreaks::CrLf,
                  std::unique_ptr<HeldUnits<Unit>> heldEdge = nullptr);
    ~MessageWriter();
    MessageWriter(MessageWriter&&) noexcept;
    MessageWriter& operator=(MessageWriter&&) noexcept;

    // Hands the rewritten piece to write in pieces of a bounded size; a few units at its end may wait for the
    // next piece, and all from the first gap of a copy of the tag that the text may yet end within.
    void feed(std::basic_string_view<Unit> piece, const Write& write);
    // Ends the text: hands on the units that waited.
    void finish(const Write& write);
    // The same, appended to out.
    void feed(std::basic_string_view<Unit> piece, std::basic_string<Unit>& out);
    void finish(std::basic_string<Unit>& out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

extern template class MessageReader<char>;
extern template class MessageReader<char16_t>;
extern template class RoomCounter<char>;
extern template class RoomCounter<char16_t>;
extern template class MessageWriter<char>;
extern template class MessageWriter<char16_t>;

} // namespace hushlattice::engine
