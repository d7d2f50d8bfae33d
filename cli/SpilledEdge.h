#pragma once

#include "cli/SpillFile.h"
#include "hushlattice/TextPieces.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hushlattice::cli {

// The trailing edge of a text as a writing holds it, where it costs neither memory nor disk however long it runs.
// A long run of one short pattern (the blank lines, CR LF pairs or spaces that end many texts, or " \r" over and
// over) is held as the pattern and its length; any other units go to a spill file. Runs are held as counts up to a
// bound on their number, beyond which they go to the file too.
class SpilledEdge final : public engine::HeldUnits<char> {
public:
    void append(std::string_view units) override;
    bool empty() const override;
    void takeAll(const Take& take) override;

private:
    // The longest pattern held as a run, and the shortest run held as counts: shorter ones cost less as bytes.
    static constexpr std::size_t kMaxPeriod = 32;
    static constexpr std::size_t kLongRun = 128;
    static constexpr std::size_t kMaxRuns = 1024;

    struct Run {
        std::uint64_t fileBytesBefore = 0; // bytes of the file that come before the run
        std::string pattern;               // empty for no run
        std::uint64_t length = 0;          // units, a whole number of patterns or not
    };

    // Takes units while they go on with the run being held; answers how many.
    std::size_t extendRun(std::string_view units);
    // Ends the run being held: later units are not of it.
    void endRun();
    // Takes one unit outside a run; a run begins where the last units repeat a pattern long enough.
    void takeUnit(char unit);
    void spillRecent(std::size_t count);
    static void takeRun(const Run& run, const Take& take);

    SpillFile file_{1024 * 1024};
    std::uint64_t fileBytes_ = 0;
    std::vector<Run> runs_; // ended runs, in order
    Run run_;               // the run being held, after every byte of the file and every ended run
    std::string recent_;    // the last units outside a run, after the run being held, if any, has ended
    // For each period p, how many of the last units equal the unit p before them.
    std::array<std::size_t, kMaxPeriod + 1> same_{};
};

} // namespace hushlattice::cli
