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

struct Layer {
    explicit Layer(int ranks) : costs(static_cast<std::size_t>(kStates * ranks)), ranks(ranks) {}
    std::int32_t& cost(int state, int rank) { return costs[static_cast<std::size_t>(state * ranks + rank)]; }
    std::int32_t cost(int state, int rank) const { return costs[static_cast<std::size_t>(state * ranks + rank)]; }

    std::vector<std::int32_t> costs;
    std::array<int, kStates> counts{};
    int ranks;
};

// One way into a state: from a state's kept ways, at an extra cost.
struct Way {
    int from;
    std::int32_t extra;
    bool added;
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
    // As many ways as the table's bytes allow, and never fewer than kAlignedStreams: a short stream's ambiguities
    // (a run of one digit one gap too long: a gap added, or one lost) are many for its length.
    const std::size_t gapCount = std::max<std::size_t>(1, end - begin);
    const int ranks =
        static_cast<int>(std::clamp<std::size_t>(kStepBytes / (gapCount * kStates * sizeof(Step)), kAlignedStreams,
                                                 std::min<std::size_t>(mostWays, kMostRanks)));
    std::vector<Step> steps((end - begin) * kStates * static_cast<std::size_t>(ranks));
    Layer layer(ranks);
    const int first = leading == Leading::StartDigit ? kBefore : kBetween;
    layer.counts[first] = 1;
    layer.cost(first, 0) = 0;
    Layer next(ranks);
    // Of the gaps of a run of one digit, any may be the one added, or the one whose partner was lost: only the run's
    // last is, so that the ways kept are different streams. A gap is lost at a line break when one lies in its run.
    bool breakInRun = false;
    for (std::size_t gap = begin; gap < end; ++gap) {
        const int digit = gaps[gap];
        const bool lastOfRun = gap + 1 == end || gaps[gap + 1] != digit;
        if (gap == begin || gaps[gap - 1] != digit)
            breakInRun = lines.breakBefore(gap);
        breakInRun = breakInRun || lines.breakBefore(gap + 1);
        const std::int32_t added = digit == 0 ? costs.addedSpace : costs.added;
        const std::int32_t lost = breakInRun ? costs.lostAtBreak : costs.lost;
        const auto changed = [&](int written) { return written == digit ? 0 : costs.changed; };
        next.counts = {};
        Step* const stepsHere = steps.data() + (gap - begin) * kStates * ranks;
        // The cheapest ways into a state, merged from the sorted ways of the states before.
        const auto merge = [&](int into, const Ways& choices) {
            const auto ways = std::span(choices.items).first(choices.count);
            std::array<int, 7> taken{};
            int& count = next.counts[into];
            while (count < ranks) {
                int best = -1;
                std::int32_t bestCost = std::numeric_limits<std::int32_t>::max();
                for (std::size_t way = 0; way < ways.size(); ++way) {
                    const int from = ways[way].from;
                    if (taken[way] < layer.counts[from] && layer.cost(from, taken[way]) + ways[way].extra < bestCost) {
                        bestCost = layer.cost(from, taken[way]) + ways[way].extra;
                        best = static_cast<int>(way);
                    }
                }
                if (best < 0)
                    break;
                next.cost(into, count) = bestCost;
                stepsHere[into * ranks + count] = Step::of(ways[best].from, taken[best], ways[best].added);
                ++taken[best];
                ++count;
            }
        };
        Ways before;
        if (lastOfRun)
            before.add({kBefore, added, true});
        merge(kBefore, before);
        Ways between;
        if (lastOfRun) {
            between.add({kBetween, lost, false});
            between.add({kBetween, added, true});
        }
        if (digit == 0 && lastOfRun)
            between.add({kBefore, lost, false});
        for (int written = 0; written < 4; ++written)
            between.add({kWithin0 + written, changed(written), false});
        merge(kBetween, between);
        for (int written = 0; written < 4; ++written) {
            Ways within;
            within.add({kBetween, changed(written), false});
            if (written != digit && lastOfRun)
                within.add({kWithin0 + written, added, true});
            if (written == 0)
                within.add({kBefore, changed(0), false});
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
        for (std::size_t gap = end; gap-- > begin;) {
            const Step step = steps[((gap - begin) * kStates + static_cast<std::size_t>(state)) * ranks +
                                    static_cast<std::size_t>(at)];
            const int digit = gaps[gap];
            const int from = step.from();
            if (state == kBetween && from == kBetween && step.added()) {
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
                changedSecond = written != digit ? digit : -1;
                if (written != digit) {
                    ++stream.gapsChanged;
                    edit(gap);
                }
            } else if (state == kBefore || from == state) {
                ++stream.gapsAdded;
                edit(gap);
            } else {
                stream.gapOf.back() = static_cast<std::uint32_t>(gap);
                if (state - kWithin0 != digit && digit == changedSecond) {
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
