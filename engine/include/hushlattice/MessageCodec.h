#pragma once

#include "hushlattice/Platform.h"
#include "hushlattice/RandomDigits.h"
#include "hushlattice/Reading.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace hushlattice {

// The hidden format over a cover text that arrives in pieces of any split: mid-line, between a CR and its LF,
// within a UTF-8 sequence. Units are UTF-8 bytes (char) or UTF-16 units (char16_t). The text's edges (every unit
// up to the space before its first and after its last other unit) hold no gap and pass on unchanged.

// Where lines end. The windows' texts break lines at CR LF alone; files at every LF, with or without a CR before
// it. A CR that no LF follows is an ordinary character either way.
enum class LineBreaks { CrLf, LineFeed };

// Reads the message hidden in a cover text fed in pieces. Of the text a reading holds only the units up to the
// space that end the pieces so far, which are the trailing edge unless more text follows; of the stream at most
// kKeptStreamDigits digits, and none more once it is settled, whatever the length of the text; and, while it takes
// a piece, a digit for each gap of the piece.
template <class Unit> class MessageReader {
public:
    // The stream digits that a reading keeps at most: more than the longest stream that a message of a mebibyte
    // of characters that each take an escape makes, with its information. Digits beyond them, which only a text
    // made to deceive could make part of a message, count for errors and room but are not kept.
    static constexpr std::size_t kKeptStreamDigits = 8 * 1024 * 1024;

    explicit MessageReader(LineBreaks lineBreaks = LineBreaks::CrLf);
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
    struct State;
    std::unique_ptr<State> state_;
};

// The digits that a writing hides for a message in a room, and the information that they record. Outer spaces of
// the message are not written. A message is refused when its characters do not fit in the room; a message that
// fits loses, in this order, the information block, its check digit and the message block's terminator and check
// digit, as far as the room falls short.
class Stream {
public:
    // The whole stream, as any room that takes all of it gets it.
    Stream(std::u16string_view message, const Platform& platform);
    // The stream cut to a text of bitsAvailable.
    Stream(std::u16string_view message, const Platform& platform, std::int32_t bitsAvailable);

    bool refused() const { return refused_; }
    // Each digit '0' to '3' fills two gaps; empty when refused, "0" alone for an empty message.
    const std::string& digits() const { return digits_; }
    // The room that the stream takes.
    std::int64_t bits() const { return 4 * static_cast<std::int64_t>(digits_.size()); }
    bool hasMessage() const { return hasMessage_; }
    // The information as written: its fields that fit are Present, the others None.
    const Info& info() const { return info_; }

private:
    std::string digits_;
    bool refused_ = false;
    bool hasMessage_ = false;
    Info info_;
};

// Rewrites every gap of a cover text fed in pieces: each digit of the stream fills two gaps in a row, then three
// 0, then random digits (all 0 for an empty message, which removes any message), to the last gap of the text.
// A refused stream leaves every gap as it is.
template <class Unit> class MessageWriter {
public:
    // The random source must outlive the writer.
    MessageWriter(const Stream& stream, RandomDigits& random, LineBreaks lineBreaks = LineBreaks::CrLf);
    ~MessageWriter();
    MessageWriter(MessageWriter&&) noexcept;
    MessageWriter& operator=(MessageWriter&&) noexcept;

    // Appends the rewritten piece to out; a few units at its end may wait for the next piece.
    void feed(std::basic_string_view<Unit> piece, std::basic_string<Unit>& out);
    // Ends the text: appends the units that waited.
    void finish(std::basic_string<Unit>& out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

extern template class MessageReader<char>;
extern template class MessageReader<char16_t>;
extern template class MessageWriter<char>;
extern template class MessageWriter<char16_t>;

} // namespace hushlattice
