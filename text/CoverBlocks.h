#pragma once

#include "hushlattice/MessageCodec.h"
#include "hushlattice/Reading.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace hushlattice::text {

// A cover text as the tool and the page go over it: UTF-8 with LF line breaks, its byte-order mark set apart, in
// blocks that next gives in order, empty at the text's end. A trailing edge is held in heldEdge when the caller
// gives one, and in memory otherwise.
using NextBlock = std::function<std::string_view()>;

// The tool's blocks as it reads a file, which the page's checks follow, so that both find a text's faults alike.
inline constexpr std::size_t kCoverBlockBytes = 256 * 1024;

// Reads the message hidden in the blocks, to the text's end.
engine::Reading readBlocks(const NextBlock& next, std::unique_ptr<engine::HeldUnits<char>> heldEdge = nullptr);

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

} // namespace hushlattice::text
