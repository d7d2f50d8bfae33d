#pragma once

#include "hushlattice/MessageCodec.h"
#include "hushlattice/Platform.h"
#include "hushlattice/Reading.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hushlattice::text {

// A cover text as the tool and the page go over it: UTF-8 with LF line breaks, its byte-order mark set apart, in
// blocks that next gives in order, empty at the text's end. A trailing edge is held in heldEdge when the caller
// gives one, and in memory otherwise.
using NextBlock = std::function<std::string_view()>;

// The tool's blocks as it reads a file, which the page's checks follow, so that both find a text's faults alike.
inline constexpr std::size_t kCoverBlockBytes = 256 * 1024;

// Reads the message hidden in the blocks, to the text's end; repair says whether a damaged message is searched for
// as written.
engine::Reading readBlocks(const NextBlock& next, engine::Repair repair = engine::Repair::Search,
                           std::unique_ptr<engine::HeldUnits<char>> heldEdge = nullptr);

// The room of the blocks read until it takes a stream of streamBits, or to the text's end; whole when the text
// was read to its end, so that the room is the whole text's.
struct BlocksRoom {
    std::int32_t bitsAvailable = 0;
    bool whole = false;
};
// Hands each block read to keep before counting it.
BlocksRoom roomOfBlocks(const NextBlock& next, std::int64_t streamBits,
                        std::unique_ptr<engine::HeldUnits<char>> heldEdge = nullptr,
                        const std::function<void(std::string_view)>& keep = {});

// Hiding a message in blocks of a cover text whose length is not known: the text is read, and handed to keep,
// only until its room takes the message's whole stream and its integrity tag; then the message fits, and the rest
// of the text can stream through. A text with less room is read to its end and the fit decided on all of it: the
// message fits only when its whole block does (blockFits), and its stream is then cut to the room, losing the tag
// and what of the information block the room cannot take.
struct FittedStream {
    bool fits = false;
    std::int32_t bitsNeeded = 0;    // the message's whole block; 0 when nothing of it can be hidden
    std::int32_t bitsAvailable = 0; // the room of the text read; the whole text's when it was read to its end
    engine::Stream stream;          // what to write when the message fits
};
// hidden: the message in the engine's form, as it goes into the stream.
FittedStream fitStream(const NextBlock& next, std::u16string_view hidden, const engine::Platform& platform,
                       std::unique_ptr<engine::HeldUnits<char>> heldEdge = nullptr,
                       const std::function<void(std::string_view)>& keep = {});

} // namespace hushlattice::text
