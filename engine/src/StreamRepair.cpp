#include "engine/src/StreamRepair.h"

#include "engine/src/DigitCode.h"
#include "engine/src/GapAlignment.h"
#include "engine/src/IntegrityTag.h"
#include "engine/src/RawTagSearch.h"
#include "engine/src/StreamCode.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hushlattice::engine {

namespace {

// Leads looked for: a text as written has its tag's, then a copy's every kTagCopyPeriod digits, and a lead that
// damage made may be among them; the places where a stream may end that are tried: the first is where a text as
// written ends it, and a second lets a false one not hide it.
constexpr std::size_t kLeadsLooked = 4;
constexpr std::size_t kTagPlaces = 2;
// How far, in gaps, a copy's lead may lie from a whole number of copy periods after its tag's: gaps added or lost
// between them.
constexpr std::size_t kCopySlack = 8;
// The information block that HushLattice writes, when the room takes a tag: creator kind, date, time, version and
// check digit.
constexpr std::size_t kOwnInfoDigits = 18;
// The streams tried of each kind of damage; fewer of lines typed above the stream, which cost little and differ
// little.
constexpr std::size_t kMostStreams = 256;
constexpr std::size_t kMostGreetedStreams = 64;
// The longest message block whose changes of one digit are tried.
constexpr std::size_t kChangedBlockDigits = 1024;

// The length of the message block at the stream's start when it is whole: start digit 0, characters, terminator and
// a check digit that agrees.
std::optional<std::size_t> WholeBlockLength(std::string_view stream) {
    if (stream.empty() || stream.front() != '0')
        return std::nullopt;
    std::string_view rest = stream.substr(1);
    bool terminated = false;
    const std::u16string message = DecodeChars(rest, &terminated);
    if (message.empty() || !terminated || rest.empty())
        return std::nullopt;
    const std::size_t checkAt = stream.size() - rest.size();
    if (rest.front() - '0' != CheckDigit(stream.substr(0, checkAt)))
        return std::nullopt;
    return checkAt + 1;
}

// Whether the information block after a whole message block reads whole, its check digit agreeing, and ends the
// stream.
bool InformationWhole(std::string_view stream) {
    Reading reading;
    ReadStream(stream, {}, reading);
    return reading.info.infoState == StateValue::Present && reading.info.dateState != StateValue::Corrupt &&
           stream.size() - *WholeBlockLength(stream) == kOwnInfoDigits;
}

// The reading of the stream set right, as its text as written gives it.
Reading RepairedReading(const std::string& stream, Repairs repairs) {
    const std::size_t blockLength = *WholeBlockLength(stream);
    const std::string digits =
        stream + std::string(TagLead().substr(0, 3)) + TagOf(std::string_view(stream).substr(0, blockLength));
    Reading reading;
    ReadStream(digits, {}, reading);
    reading.repaired = true;
    reading.repairs = repairs;
    return reading;
}

Repairs RepairsOf(const AlignedStream& stream, const GapLines& lines) {
    Repairs repairs{.gapsChanged = stream.gapsChanged,
                    .pairsChanged = stream.pairsChanged,
                    .gapsAdded = stream.gapsAdded,
                    .gapsLost = stream.gapsLost};
    if (stream.gapsChanged + stream.pairsChanged + stream.gapsAdded + stream.gapsLost > 0)
        repairs.nearLine = lines.lineOf(stream.firstEditGap);
    return repairs;
}

// The cheapest stream with one pair changed alike set right: a change of one digit that the check value tells.
std::optional<Reading> WithPairChanged(const AlignedStream& stream, std::uint32_t checkValue, const GapLines& lines) {
    std::vector<std::size_t> lengths;
    if (stream.digits.size() > kOwnInfoDigits)
        lengths.push_back(stream.digits.size() - kOwnInfoDigits);
    if (const std::optional<std::size_t> whole = WholeBlockLength(stream.digits);
        whole && (lengths.empty() || *whole != lengths.front()))
        lengths.push_back(*whole);
    for (const std::size_t length : lengths) {
        if (length > kChangedBlockDigits)
            continue;
        for (const DigitChange change :
             SingleDigitChanges(std::string_view(stream.digits).substr(0, length), checkValue)) {
            std::string changed = stream.digits;
            changed[change.index] = static_cast<char>(changed[change.index] ^ change.mask);
            if (WholeBlockLength(changed) != length)
                continue;
            Repairs repairs = RepairsOf(stream, lines);
            ++repairs.pairsChanged;
            const std::size_t gap = stream.gapOf[change.index];
            if (repairs.nearLine == 0 || gap < stream.firstEditGap)
                repairs.nearLine = lines.lineOf(gap);
            return RepairedReading(changed, repairs);
        }
    }
    return std::nullopt;
}

// The stream with its information block as whole as the gaps between its message block and its tag can give it:
// a repair proves the message block, and among the ways that explain the rest as cheaply the one kept may not be
// the one that gives whole information. The information of another writer, or none, stays as the stream has it.
std::string WithInformation(const AlignedStream& stream, const RawGaps& gaps, std::size_t leadGap,
                            const GapLines& lines) {
    if (InformationWhole(stream.digits))
        return stream.digits;
    const std::size_t blockLength = *WholeBlockLength(stream.digits);
    if (blockLength >= stream.digits.size())
        return stream.digits;
    const std::string_view block = std::string_view(stream.digits).substr(0, blockLength);
    for (const EditCosts* costs : {&kFewEdits, &kRewrapped}) {
        for (const AlignedStream& information :
             AlignGaps(gaps, stream.gapOf[blockLength], leadGap, lines, Leading::Any, *costs, kAlignedStreams)) {
            std::string whole = std::string(block) + information.digits;
            if (information.digits.size() == kOwnInfoDigits && InformationWhole(whole))
                return whole;
        }
    }
    return stream.digits;
}

// Whether the lead lies a whole number of copy periods after the earlier one, as a copy of its tag does.
bool CopyOf(const RawTag& lead, const RawTag& earlier) {
    constexpr std::size_t kPeriodGaps = 2 * kTagCopyPeriod;
    if (lead.leadGap + kCopySlack < earlier.leadGap + kPeriodGaps)
        return false;
    const std::size_t offset = (lead.leadGap - earlier.leadGap) % kPeriodGaps;
    return offset <= kCopySlack || kPeriodGaps - offset <= kCopySlack;
}

// The places where the stream may end, the likeliest first. A lead that lies where a copy of an earlier one would is
// that copy: the stream ends only at the first, and each copy lends it the check value that it reads likeliest,
// since every copy carries the tag's. A tag whose lead damage hid is not found through its copies, which only lead
// to themselves.
std::vector<RawTag> TagPlaces(const std::vector<RawTag>& leads) {
    std::vector<std::size_t> byPlace(leads.size());
    for (std::size_t index = 0; index < leads.size(); ++index)
        byPlace[index] = index;
    std::sort(byPlace.begin(), byPlace.end(),
              [&](std::size_t a, std::size_t b) { return leads[a].leadGap < leads[b].leadGap; });
    // Each lead's place: its own index where it is a tag, the tag's where it is a copy.
    std::vector<std::size_t> placeOf(leads.size());
    std::vector<RawTag> places(leads);
    for (const std::size_t index : byPlace) {
        placeOf[index] = index;
        for (const std::size_t earlier : byPlace) {
            if (leads[earlier].leadGap >= leads[index].leadGap)
                break;
            if (placeOf[earlier] == earlier && CopyOf(leads[index], leads[earlier])) {
                placeOf[index] = earlier;
                std::vector<std::uint32_t>& values = places[earlier].checkValues;
                const std::uint32_t lent = leads[index].checkValues.front();
                if (std::find(values.begin(), values.end(), lent) == values.end())
                    values.push_back(lent);
                break;
            }
        }
    }
    // The likeliest lead of each place ranks it.
    std::vector<RawTag> ranked;
    for (std::size_t index = 0; index < leads.size() && ranked.size() < kTagPlaces; ++index) {
        const RawTag& place = places[placeOf[index]];
        if (std::none_of(ranked.begin(), ranked.end(),
                         [&](const RawTag& other) { return other.leadGap == place.leadGap; }))
            ranked.push_back(place);
    }
    return ranked;
}

// The check value of a stream's whole message block.
std::uint32_t BlockCheckValue(const AlignedStream& stream) {
    return Crc32c(std::string_view(stream.digits).substr(0, *WholeBlockLength(stream.digits)));
}

// Whether the value differs from one of the check values in one digit alone: both gaps of one pair of the check
// value changed alike, which no edit of gaps shows.
bool OneDigitFromAny(std::uint32_t value, const std::vector<std::uint32_t>& checkValues) {
    return std::any_of(checkValues.begin(), checkValues.end(), [&](std::uint32_t checkValue) {
        const std::uint32_t difference = value ^ checkValue;
        return difference != 0 && difference >> (__builtin_ctz(difference) / 2 * 2) <= 3;
    });
}

// The cheapest stream that a check value proves, the likeliest check value first: of those with the same block, one
// whose information is whole if any, since the check value proves only the message block. Each block's check value
// is taken once.
const AlignedStream* Proven(const std::vector<AlignedStream>& streams, const std::vector<std::uint32_t>& checkValues) {
    std::vector<std::optional<std::uint32_t>> blockCheckValues;
    for (const AlignedStream& stream : streams) {
        const std::optional<std::size_t> length = WholeBlockLength(stream.digits);
        blockCheckValues.push_back(length ? std::optional(Crc32c(std::string_view(stream.digits).substr(0, *length)))
                                          : std::nullopt);
    }
    for (const std::uint32_t checkValue : checkValues) {
        const AlignedStream* proven = nullptr;
        for (std::size_t index = 0; index < streams.size(); ++index) {
            if (blockCheckValues[index] != checkValue)
                continue;
            if (!proven)
                proven = &streams[index];
            if (InformationWhole(streams[index].digits))
                return &streams[index];
        }
        if (proven)
            return proven;
    }
    return nullptr;
}

} // namespace

std::optional<ProvenRepair> RepairStream(const RawGaps& gaps, const GapLines& lines, bool textEnded) {
    const std::vector<RawTag> tags = TagPlaces(FindRawTags(gaps, lines, kLeadsLooked, textEnded));
    for (const RawTag& tag : tags) {
        const auto align = [&](const EditCosts& costs, std::size_t mostWays) {
            return AlignGaps(gaps, 0, tag.leadGap, lines, Leading::StartDigit, costs, mostWays);
        };
        const auto repaired = [&](const AlignedStream& stream, const Repairs& repairs) {
            return ProvenRepair{RepairedReading(WithInformation(stream, gaps, tag.leadGap, lines), repairs),
                                tag.leadGap};
        };
        // The streams of a few edits by hand, then those of lines wrapped anew.
        std::vector<AlignedStream> streams = align(kFewEdits, kMostStreams);
        const std::size_t fewEdits = streams.size();
        for (AlignedStream& stream : align(kRewrapped, kMostStreams))
            streams.push_back(std::move(stream));
        if (const AlignedStream* proven = Proven(streams, tag.checkValues))
            return repaired(*proven, RepairsOf(*proven, lines));
        // The cheapest whole block of each kind, where the check value read has one digit's pair changed alike.
        for (const auto& [from, to] : {std::pair{std::size_t{0}, fewEdits}, std::pair{fewEdits, streams.size()}}) {
            const auto whole = std::find_if(
                streams.begin() + static_cast<std::ptrdiff_t>(from), streams.begin() + static_cast<std::ptrdiff_t>(to),
                [](const AlignedStream& stream) { return WholeBlockLength(stream.digits); });
            if (whole != streams.begin() + static_cast<std::ptrdiff_t>(to) &&
                OneDigitFromAny(BlockCheckValue(*whole), tag.checkValues)) {
                Repairs repairs = RepairsOf(*whole, lines);
                ++repairs.pairsChanged;
                return repaired(*whole, repairs);
            }
        }
        // The likeliest check value of the likeliest tag only: these tries are many.
        if (&tag == &tags.front() && !streams.empty()) {
            if (std::optional<Reading> reading = WithPairChanged(streams.front(), tag.checkValues.front(), lines))
                return ProvenRepair{std::move(*reading), tag.leadGap};
        }
        // Lines typed above the stream, tried last, since their streams may begin anywhere.
        streams = align(kGreeted, kMostGreetedStreams);
        if (const AlignedStream* proven = Proven(streams, tag.checkValues))
            return repaired(*proven, RepairsOf(*proven, lines));
    }
    return std::nullopt;
}

} // namespace hushlattice::engine
