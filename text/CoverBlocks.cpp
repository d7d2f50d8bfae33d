/*
 * Goes over a cover text given as a sequence of blocks, either to read the message hidden in it or
 * to measure its room for a new one. fitStream measures with roomOfBlocks, which stops reading as
 * soon as the room is enough, and decides the fit on the whole text only when the text ran out
 * first.
 */
#include "text/CoverBlocks.h"

#include "hushlattice/MessageCost.h"
#include "text/MessageTexts.h"

#include <utility>

namespace hushlattice::text {

engine::Reading readBlocks(const NextBlock& next, engine::Repair repair,
                           std::unique_ptr<engine::HeldUnits<char>> heldEdge) {
    engine::MessageReader<char> reader(engine::LineBreaks::LineFeed, std::move(heldEdge), repair);
    // An empty block marks the text's end; the blocks are fed in the order next gives them.
    for (std::string_view block = next(); !block.empty(); block = next())
        reader.feed(block);
    return reader.finish();
}

BlocksRoom roomOfBlocks(const NextBlock& next, std::int64_t streamBits,
                        std::unique_ptr<engine::HeldUnits<char>> heldEdge,
                        const std::function<void(std::string_view)>& keep) {
    engine::RoomCounter<char> room(engine::LineBreaks::LineFeed, std::move(heldEdge));
    // Reading stops as soon as the room takes streamBits, leaving the rest of the text unread, and
    // whole stays false.
    while (room.bitsAvailable() < streamBits) {
        const std::string_view block = next();
        if (block.empty()) {
            // finish lets the counter complete its count at the text's end before the room is
            // reported as the whole text's.
            room.finish();
            return {room.bitsAvailable(), true};
        }
        // keep sees each block before it is counted, and only the blocks that were read.
        if (keep)
            keep(block);
        room.feed(block);
    }
    return {room.bitsAvailable(), false};
}

FittedStream fitStream(const NextBlock& next, std::u16string_view hidden, const engine::Platform& platform,
                       std::unique_ptr<engine::HeldUnits<char>> heldEdge,
                       const std::function<void(std::string_view)>& keep) {
    FittedStream fitted{false, engine::messageBlockBits(hidden), 0, engine::Stream(hidden, platform)};
    // A message with nothing to hide returns at once with fits false, before any block is read.
    if (fitted.bitsNeeded == 0)
        return fitted;
    const BlocksRoom room = roomOfBlocks(next, fitted.stream.bitsWithTag(), std::move(heldEdge), keep);
    fitted.bitsAvailable = room.bitsAvailable;
    // Stopping early means the room already took the whole stream with its tag, so the message
    // fits. At the text's end, blockFits decides: for example, a 500-bit block in a room of 480
    // does not fit.
    fitted.fits = !room.whole || blockFits(fitted.bitsNeeded, room.bitsAvailable);
    if (room.whole && fitted.fits)
        fitted.stream = engine::Stream(hidden, platform, room.bitsAvailable);
    return fitted;
}

} // namespace hushlattice::text
