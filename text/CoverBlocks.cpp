#include "text/CoverBlocks.h"

#include <utility>

namespace hushlattice::text {

Reading readBlocks(const NextBlock& next, std::unique_ptr<HeldUnits<char>> heldEdge) {
    MessageReader<char> reader(LineBreaks::LineFeed, std::move(heldEdge));
    for (std::string_view block = next(); !block.empty(); block = next())
        reader.feed(block);
    return reader.finish();
}

BlocksRoom roomOfBlocks(const NextBlock& next, std::int64_t streamBits, std::unique_ptr<HeldUnits<char>> heldEdge,
                        const std::function<void(std::string_view)>& keep) {
    RoomCounter<char> room(LineBreaks::LineFeed, std::move(heldEdge));
    while (room.bitsAvailable() < streamBits) {
        const std::string_view block = next();
        if (block.empty()) {
            room.finish();
            return {room.bitsAvailable(), true};
        }
        if (keep)
            keep(block);
        room.feed(block);
    }
    return {room.bitsAvailable(), false};
}

} // namespace hushlattice::text
