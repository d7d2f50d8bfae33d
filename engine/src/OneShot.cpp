// The one-shot calls: each feeds the whole text as one piece to the streaming reader or writer.

#include "hushlattice/OneShot.h"

#include "hushlattice/MessageCodec.h"
#include "hushlattice/MessageCost.h"
#include "hushlattice/RandomDigits.h"

namespace hushlattice::engine {

Hidden hide(std::u16string_view message, std::string_view cover, Platform& platform) {
    Hidden hidden;
    // The room is counted in a first pass over the cover, since the Stream needs bitsAvailable to
    // decide whether it refuses the message and whether its tag fits.
    RoomCounter<char> room(LineBreaks::LineFeed);
    room.feed(cover);
    room.finish();
    hidden.bitsAvailable = room.bitsAvailable();
    hidden.bitsRequired = messageBlockBits(message);
    const Stream stream(message, platform, hidden.bitsAvailable);
    // Either the message block needs more bits than the cover has, or the stream was refused:
    // nothing is written.
    if (hidden.bitsRequired > hidden.bitsAvailable || stream.refused()) {
        hidden.error = HideError::DoesNotFit;
        return hidden;
    }
    PlatformRandomDigits random(platform);
    MessageWriter<char> writer(stream, random, LineBreaks::LineFeed);
    hidden.text.reserve(cover.size() + cover.size() / 4);
    writer.feed(cover, hidden.text);
    writer.finish(hidden.text);
    return hidden;
}

Reading read(std::string_view cover, Repair repair) {
    // The whole cover goes in one feed, which slices it while the reading is unsettled.
    MessageReader<char> reader(LineBreaks::LineFeed, nullptr, repair);
    reader.feed(cover);
    return reader.finish();
}

} // namespace hushlattice::engine
