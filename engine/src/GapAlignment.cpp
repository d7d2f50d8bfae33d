#include "engine/src/GapAlignment.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

namespace hushlattice::engine {

namespace {

// Where a candidate stands after a gap: before the stream's first digit, between two digits' pairs, or after the
// first gap of a digit's pair.
enum State : std::uint8_t { kBefore, kBetween, kWithin0 };
constexpr int kStates = kWithin0 + 4;
constexpr int kMostRanks = 256;
static_assert(kMostRanks <= 256, "a step's rank takes eight bits");
// The table of steps that an alignment keeps: ranks x gaps x states x 2 bytes.
constexpr std::size_t kStepBytes = 6 * 1024 * 1024;

// A step into a state: where it came from, its rank there, and, between two pairs from between two pairs, whether
// the gap was added (or its pair's other gap lost).
struct Step {
    std::uint16_t packed;
    static Step of(int from, int rank, bool added) {
        return {static_cast<std::uint16_t>(from | rank << 3 | (added ? 0x800 : 0))};
    }
    int from() const { return packed & 7; }
    int rank() const { return packed >> 3 & 0xFF; }
    bool added() const { return (packed & 0x800) != 0; }
};

// An edit's cost as a way weighs it: where the costs ask for it, of ways that cost the same the one of fewer edits
// is the cheaper, so that the edits counted are the simplest that give its stream.
constexpr std::int32_t Weighed(std::int32_t cost, const EditCosts& costs) {
    return cost * 16 + (costs.fewestEdits ? 1 : 0);
}

// A place that is a line break standing for a lost gap of any digit, and that digit.
constexpr std::uint32_t kBreakPlace = 0x80000000u;
constexpr int kAnyDigit = -1;

// Each kept way's cost, and a key of the digits it has given: ways into one state with the same digits differ only
// in where their edits lie.
struct Layer {
    explicit Layer(int ranks)
        : costs(static_cast<std::size_t>(kStates * ranks)), keys(static_cast<std::size_t>(kStates * ranks)),
          ranks(ranks) {}
    std::int32_t& cost(int state, int rank) { return costs[static_cast<std::size_t>(state * ranks + rank)]; }
    std::int32_t cost(int state, int rank) const { return costs[static_cast<std::size_t>(state * ranks + rank)]; }
    std::uint64_t& key(int state, int rank) { return keys[static_cast<std::size_t>(state * ranks + rank)]; }

    std::vector<std::int32_t> costs;
    std::vector<std::uint64_t> keys;
    std::array<int, kStates> counts{};
    int ranks;
};

// One way into a state: from a state's kept ways, at an extra cost, giving a digit (or none, -1).
struct Way {
    int from;
    std::int32_t extra;
    bool added;
    int digit;
};

// The keys taken into one state at one place: a table with a mark for each merge, so that clearing it is free.
class KeySet {
public:
    void clear() { ++mark_; }
    // False when the key was taken already.
    bool insert(std::uint64_t key) {
        for (std::size_t slot = (key >> 55) % kSlots;; slot = (slot + 1) % kSlots) {
            if (marks_[slot] != mark_) {
                marks_[slot] = mark_;
                keys_[slot] = key;
                return true;
            }
            if (keys_[slot] == key)
                return false;
        }
    }

private:
    static constexpr std::size_t kSlots = 2 * kMostRanks;
    std::array<std::uint64_t, kSlots> keys_{};
    std::array<std::uint32_t, kSlots> marks_{};
    std::uint32_t mark_ = 0;
};

struct Ways {
    std::array<Way, 7> items;
    std::size_t count = 0;
    void add(Way way) { items[count++] = way; }
};

} // namespace

std::vector<AlignedStream> AlignGaps(const RawGaps& gaps, std::size_t begin, std::size_t end, const GapLines& lines,
                                     Leading leading, const EditCosts& costs, std::size_t mostWays) {
    end = std::min({end, gaps.size(), begin + kAlignedGapsLimit});
    begin = std::min(begin, end);
    // The places a candidate steps through: the gaps, and, where a line break stands for a gap lost there, each
    // such break within the gaps, a gap of any digit.
    std::vector<std::uint32_t> places;
    for (std::size_t gap = begin; gap < end; ++gap) {
        if (costs.breakSkipped > 0 && gap > begin && lines.oneBreakBefore(gap))
            places.push_back(static_cast<std::uint32_t>(gap) | kBreakPlace);
        places.push_back(static_cast<std::uint32_t>(gap));
    }
    if (costs.breakSkipped > 0 && end > begin && lines.oneBreakBefore(end))
        places.push_back(static_cast<std::uint32_t>(end) | kBreakPlace);
    const auto digitAt = [&](std::size_t place) {
        return place >= places.size() ? -2 : places[place] & kBreakPlace ? kAnyDigit : gaps[places[place]];
    };
    // As many ways as the table's bytes allow, and never fewer than kAlignedStreams: a short stream's ambiguities
    // (a run of one digit one gap too long: a gap added, or one lost) are many for its length.
    const std::size_t placeCount = std::max<std::size_t>(1, places.size());
    const int ranks =
        static_cast<int>(std::clamp<std::size_t>(kStepBytes / (placeCount * kStates * sizeof(Step)), kAlignedStreams,
                                                 std::min<std::size_t>(mostWays, kMostRanks)));
    std::vector<Step> steps(places.size() * kStates * static_cast<std::size_t>(ranks));
    Layer layer(ranks);
    const int first = leading == Leading::StartDigit ? kBefore : kBetween;
    layer.counts[first] = 1;
    layer.cost(first, 0) = 0;
    layer.key(first, 0) = 0;
    Layer next(ranks);
    KeySet taken;
    // Of the gaps of a run of one digit, any may be the one added, or the one whose partner was lost: only the run's
    // last is, so that the ways kept are different streams. A gap is lost at a line break when one lies in its run,
    // and added as a join (below) when one of the run's gaps is likely one.
    bool breakInRun = false;
    bool joinInRun = false;
    for (std::size_t place = 0; place < places.size(); ++place) {
        const std::size_t gap = places[place] & ~kBreakPlace;
        const int digit = digitAt(place);
        const bool anyDigit = digit == kAnyDigit;
        const bool lastOfRun = anyDigit || digitAt(place + 1) != digit;
        if (place == 0 || digitAt(place - 1) != digit)
            breakInRun = lines.breakBefore(gap);
        breakInRun = breakInRun || lines.breakBefore(gap + 1);
        // A gap is likeliest added as one space, as two after a sentence's end (where fmt joins lines so), and as
        // five or more, which no writer writes (a line joined to an indented one, indentation and all).
        const bool join = digit == 0 || (digit == 1 && gaps.afterSentence(gap)) || (!anyDigit && gaps.wide(gap));
        joinInRun = ((place != 0 && digitAt(place - 1) == digit) && joinInRun) || join;
        const std::int32_t added = Weighed(anyDigit    ? costs.breakSkipped
                                           : joinInRun ? costs.addedSpace
                                                       : costs.added,
                                           costs);
        const std::int32_t lost = Weighed(breakInRun ? costs.lostAtBreak : costs.lost, costs);
        const auto changed = [&](int written) {
            return written == digit || anyDigit ? 0 : Weighed(costs.changed, costs);
        };
        next.counts = {};
        Step* const stepsHere = steps.data() + place * kStates * ranks;
        // The cheapest ways into a state, merged from the sorted ways of the states before; of ways that have given
        // the same digits, only the cheapest, since what follows is the same for them.
        const auto merge = [&](int into, const Ways& choices) {
            const auto ways = std::span(choices.items).first(choices.count);
            std::array<int, 7> used{};
            int& count = next.counts[into];
            taken.clear();
            while (count < ranks) {
                int best = -1;
                std::int32_t bestCost = std::numeric_limits<std::int32_t>::max();
                for (std::size_t way = 0; way < ways.size(); ++way) {
                    const int from = ways[way].from;
                    if (used[way] < layer.counts[from] && layer.cost(from, used[way]) + ways[way].extra < bestCost) {
                        bestCost = layer.cost(from, used[way]) + ways[way].extra;
                        best = static_cast<int>(way);
                    }
                }
                if (best < 0)
                    break;
                const Way& way = ways[best];
                const int rank = used[best]++;
                std::uint64_t key = layer.key(way.from, rank);
                if (way.digit >= 0)
                    key = (key + static_cast<std::uint64_t>(way.digit) + 1) * 0x9E3779B97F4A7C15u;
                if (!taken.insert(key))
                    continue;
                next.cost(into, count) = bestCost;
                next.key(into, count) = key;
                stepsHere[into * ranks + count] = Step::of(way.from, rank, way.added);
                ++count;
            }
        };
        // Gaps before the stream (a greeting typed above it) are added gaps at any place: before the stream nothing
        // has been given, so there is only one way to keep.
        Ways before;
        before.add({kBefore, Weighed(costs.before, costs), true, -1});
        merge(kBefore, before);
        Ways between;
        if (lastOfRun && !anyDigit) {
            between.add({kBetween, lost, false, digit});
            if (digit == 0)
                between.add({kBefore, lost, false, digit});
        }
        if (lastOfRun)
            between.add({kBetween, added, true, -1});
        for (int written = 0; written < 4; ++written)
            between.add({kWithin0 + written, changed(written), false, -1});
        merge(kBetween, between);
        for (int written = 0; written < 4; ++written) {
            Ways within;
            within.add({kBetween, changed(written), false, written});
            if (written != digit && lastOfRun)
                within.add({kWithin0 + written, added, true, -1});
            if (written == 0)
                within.add({kBefore, changed(0), false, written});
            merge(kWithin0 + written, within);
        }
        std::swap(layer, next);
    }

    std::vector<AlignedStream> streams;
    for (int rank = 0; rank < layer.counts[kBetween]; ++rank) {
        AlignedStream stream;
        stream.cost = layer.cost(kBetween, rank);
        const auto edit = [&](std::size_t gap) { stream.firstEditGap = gap; };
        int state = kBetween;
        int at = rank;
        int changedSecond = -1; // the digit of the last pair's second gap where it was changed
        for (std::size_t place = places.size(); place-- > 0;) {
            const Step step =
                steps[(place * kStates + static_cast<std::size_t>(state)) * ranks + static_cast<std::size_t>(at)];
            const std::size_t gap = places[place] & ~kBreakPlace;
            const int digit = digitAt(place);
            const bool anyDigit = digit == kAnyDigit;
            const int from = step.from();
            if (anyDigit && (step.added() || state == kBefore)) {
                // A line break that stood for no gap.
            } else if (state == kBetween && from == kBetween && step.added()) {
                ++stream.gapsAdded;
                edit(gap);
            } else if (state == kBetween && (from == kBetween || from == kBefore)) {
                stream.digits += static_cast<char>('0' + digit);
                stream.gapOf.push_back(static_cast<std::uint32_t>(gap));
                ++stream.gapsLost;
                edit(gap);
            } else if (state == kBetween) {
                const int written = from - kWithin0;
                stream.digits += static_cast<char>('0' + written);
                stream.gapOf.push_back(0); // set at the pair's first gap
                changedSecond = written != digit && !anyDigit ? digit : -1;
                if (anyDigit) {
                    ++stream.gapsLost;
                    edit(gap);
                } else if (written != digit) {
                    ++stream.gapsChanged;
                    edit(gap);
                }
            } else if (state == kBefore || from == state) {
                ++stream.gapsAdded;
                edit(gap);
            } else {
                stream.gapOf.back() = static_cast<std::uint32_t>(gap);
                if (anyDigit) {
                    ++stream.gapsLost;
                    edit(gap);
                } else if (state - kWithin0 != digit && digit == changedSecond) {
                    // Both gaps of the pair changed alike: one change of the pair.
                    --stream.gapsChanged;
                    ++stream.pairsChanged;
                    edit(gap);
                } else if (state - kWithin0 != digit) {
                    ++stream.gapsChanged;
                    edit(gap);
                }
            }
            state = from;
            at = step.rank();
        }
        std::reverse(stream.digits.begin(), stream.digits.end());
        std::reverse(stream.gapOf.begin(), stream.gapOf.end());
        streams.push_back(std::move(stream));
    }
    return streams;
}

} // namespace hushlattice::engine
