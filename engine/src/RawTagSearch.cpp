#include "engine/src/RawTagSearch.h"

#include "engine/src/GapAlignment.h"
#include "engine/src/IntegrityTag.h"

#include <algorithm>
#include <array>
#include <string>

namespace hushlattice::engine {

namespace {

// Each gap of the lead changed, added or lost costs 2, lost where a line now breaks 1: a lead found with a cost of
// 16 at most is a lead with about 8 of its 38 gaps damaged at most. Finding one proves nothing: its check value
// does.
constexpr int kEdit = 2;
constexpr int kLostAtBreak = 1;
constexpr int kMostLeadCost = 16;
// A check value's 32 gaps with as many added or lost.
constexpr std::size_t kCheckValueSlack = 4;

std::string DoubledLead() {
    std::string doubled;
    for (const char digit : TagLead())
        doubled.append(2, digit);
    return doubled;
}

struct LeadMatch {
    int cost;
    std::size_t begin;
    std::size_t end;
};

// Every place where the lead ends with the fewest edits, by a column of the edit table at a time: begin travels with
// each cell's cost.
std::vector<LeadMatch> LeadMatches(const RawGaps& gaps, const GapLines& lines) {
    static const std::string lead = DoubledLead();
    constexpr std::size_t kLength = 38;
    struct Cell {
        int cost;
        std::size_t begin;
    };
    std::array<Cell, kLength + 1> column;
    for (std::size_t row = 0; row <= kLength; ++row)
        column[row] = {static_cast<int>(row) * kEdit, 0};
    std::vector<LeadMatch> matches;
    for (std::size_t gap = 0; gap < gaps.size(); ++gap) {
        const int digit = gaps[gap];
        // The lead's gap row lost between gap - 1 and gap: cheap where a line breaks there.
        const int lost = lines.breakBefore(gap + 1) || lines.breakBefore(gap) ? kLostAtBreak : kEdit;
        std::array<Cell, kLength + 1> next;
        next[0] = {0, gap + 1};
        for (std::size_t row = 1; row <= kLength; ++row) {
            const Cell diagonal{column[row - 1].cost + (lead[row - 1] - '0' == digit ? 0 : kEdit),
                                column[row - 1].begin};
            const Cell added{column[row].cost + kEdit, column[row].begin};
            const Cell lostCell{next[row - 1].cost + lost, next[row - 1].begin};
            next[row] =
                std::min({diagonal, added, lostCell}, [](const Cell& a, const Cell& b) { return a.cost < b.cost; });
        }
        column = next;
        if (column[kLength].cost <= kMostLeadCost)
            matches.push_back({column[kLength].cost, column[kLength].begin, gap + 1});
    }
    return matches;
}

// The check values that the gaps after a lead that ends at leadEnd may hold: 16 digits, doubled, beginning within a
// gap of leadEnd (the lead's last gap may be one added, or its partner lost) and ending anywhere near 32 gaps on.
// The readings of each kind of damage are ranked apart, their costs being of different scales, and taken in turn.
std::vector<std::uint32_t> CheckValues(const RawGaps& gaps, std::size_t leadEnd, const GapLines& lines) {
    constexpr std::size_t kGaps = 2 * kTagCheckDigits;
    std::array<std::vector<AlignedStream>, 2> readings;
    const std::array<const EditCosts*, 2> costs{&kFewEdits, &kRewrapped};
    for (std::size_t kind = 0; kind < costs.size(); ++kind) {
        for (std::size_t begin = leadEnd - 1; begin <= leadEnd + 1; ++begin) {
            for (std::size_t end = begin + kGaps - kCheckValueSlack; end <= begin + kGaps + kCheckValueSlack; ++end) {
                if (end > gaps.size())
                    break;
                for (AlignedStream& reading :
                     AlignGaps(gaps, begin, end, lines, Leading::Any, *costs[kind], kAlignedStreams)) {
                    if (reading.digits.size() == kTagCheckDigits)
                        readings[kind].push_back(std::move(reading));
                }
            }
        }
        std::stable_sort(readings[kind].begin(), readings[kind].end(),
                         [](const AlignedStream& a, const AlignedStream& b) { return a.cost < b.cost; });
    }
    std::vector<std::uint32_t> values;
    for (std::size_t rank = 0; values.size() < kCheckValueReadings; ++rank) {
        bool more = false;
        for (const std::vector<AlignedStream>& ranked : readings) {
            if (rank >= ranked.size() || values.size() == kCheckValueReadings)
                continue;
            more = true;
            const std::uint32_t value = CheckValueOf(ranked[rank].digits);
            if (std::find(values.begin(), values.end(), value) == values.end())
                values.push_back(value);
        }
        if (!more)
            break;
    }
    return values;
}

} // namespace

std::vector<RawTag> FindRawTags(const RawGaps& gaps, const GapLines& lines, std::size_t count, bool textEnded) {
    std::vector<LeadMatch> matches = LeadMatches(gaps, lines);
    // The cheapest first; of matches that overlap, only the cheapest.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const LeadMatch& a, const LeadMatch& b) { return a.cost < b.cost; });
    std::vector<LeadMatch> kept;
    for (const LeadMatch& match : matches) {
        const bool overlaps = std::any_of(kept.begin(), kept.end(), [&](const LeadMatch& other) {
            return match.begin < other.end && other.begin < match.end;
        });
        if (!overlaps)
            kept.push_back(match);
        if (kept.size() == count)
            break;
    }
    // A lead whose check value has not all come is left for later, not taken for a worse one that overlaps it.
    std::erase_if(kept, [&](const LeadMatch& match) {
        return !textEnded && match.end + 1 + 2 * kTagCheckDigits + kCheckValueSlack > gaps.size();
    });
    std::vector<RawTag> tags;
    for (const LeadMatch& match : kept) {
        std::vector<std::uint32_t> values = CheckValues(gaps, match.end, lines);
        if (!values.empty())
            tags.push_back({match.begin, std::move(values)});
    }
    return tags;
}

} // namespace hushlattice::engine
