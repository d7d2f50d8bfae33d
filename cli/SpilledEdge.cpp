/*
 * Holds units for one read-back in order, storing long periodic stretches as a pattern and a
 * length: plain units pass through recent_ into file_, while finished runs stay in runs_ with the
 * file length where they belong, or go to the file in full once kMaxRuns are held. takeAll merges
 * the file and runs_ by those places, then gives the open run and recent_.
 */
#include "cli/SpilledEdge.h"

#include <algorithm>
#include <utility>

namespace hushlattice::cli {

bool SpilledEdge::empty() const {
    return fileBytes_ == 0 && runs_.empty() && run_.pattern.empty() && recent_.empty();
}

void SpilledEdge::append(std::string_view units) {
    while (!units.empty()) {
        if (!run_.pattern.empty()) {
            units.remove_prefix(extendRun(units));
            if (units.empty())
                return;
            endRun();
        }
        takeUnit(units.front());
        units.remove_prefix(1);
    }
}

std::size_t SpilledEdge::extendRun(std::string_view units) {
    const std::string& pattern = run_.pattern;
    // Where in the pattern the next unit falls: pattern "ab" with length 5 expects 'b'.
    std::size_t phase = std::size_t(run_.length % pattern.size());
    std::size_t taken = 0;
    for (; taken < units.size() && units[taken] == pattern[phase]; ++taken)
        phase = phase + 1 == pattern.size() ? 0 : phase + 1;
    run_.length += taken;
    return taken;
}

void SpilledEdge::endRun() {
    if (runs_.size() < kMaxRuns) {
        runs_.push_back(std::move(run_));
    } else {
        takeRun(run_, [this](std::string_view bytes) {
            file_.append(bytes);
            fileBytes_ += bytes.size();
        });
    }
    run_ = Run{};
    same_.fill(0);
}

void SpilledEdge::takeUnit(char unit) {
    recent_ += unit;
    const std::size_t size = recent_.size();
    for (std::size_t period = 1; period <= kMaxPeriod; ++period) {
        // same_[p] counts units in a row equal to the one p before, so same_[p] + p units repeat a
        // p-long pattern; "ababab" has same_[2] = 4 at its sixth unit.
        same_[period] = size > period && recent_[size - 1 - period] == unit ? same_[period] + 1 : 0;
        // The last units repeat the pattern of this period long enough: they begin a run, held as counts.
        if (same_[period] + period >= kLongRun) {
            const std::size_t length = same_[period] + period;
            // The units before the stretch go to the file first, so fileBytes_ is the run's place.
            spillRecent(size - length);
            run_ = Run{fileBytes_, recent_.substr(0, period), length};
            recent_.clear();
            return;
        }
    }
    // Only the units where a run may begin stay in memory.
    if (recent_.size() >= 2 * kLongRun)
        spillRecent(recent_.size() - kLongRun);
}

void SpilledEdge::spillRecent(std::size_t count) {
    file_.append(std::string_view(recent_).substr(0, count));
    fileBytes_ += count;
    recent_.erase(0, count);
}

void SpilledEdge::takeRun(const Run& run, const Take& take) {
    // Pieces of about 64 KiB, each a whole number of patterns.
    const std::size_t period = run.pattern.size();
    std::string piece;
    for (std::size_t i = 0; i < 64 * 1024 / period; ++i)
        piece += run.pattern;
    for (std::uint64_t left = run.length; left != 0;) {
        // Whole pieces, then a shorter tail; a pattern of 3 makes a piece of 65535 units.
        const std::size_t now = std::size_t(std::min<std::uint64_t>(left, piece.size()));
        take(std::string_view(piece).substr(0, now));
        left -= now;
    }
}

void SpilledEdge::takeAll(const Take& take) {
    std::size_t next = 0;
    std::uint64_t given = 0;
    const auto takeRunsAt = [&] {
        for (; next < runs_.size() && runs_[next].fileBytesBefore == given; ++next)
            takeRun(runs_[next], take);
    };
    takeRunsAt();
    file_.takeAll([&](std::string_view bytes) {
        while (!bytes.empty()) {
            // Bytes up to the next run's place, or the whole piece past the last run: with 90
            // given and a run at 100, 10 bytes go first.
            const std::uint64_t before = next < runs_.size() ? runs_[next].fileBytesBefore - given : bytes.size();
            const std::size_t now = std::size_t(std::min<std::uint64_t>(before, bytes.size()));
            take(bytes.substr(0, now));
            given += now;
            bytes.remove_prefix(now);
            takeRunsAt();
        }
    });
    if (!run_.pattern.empty())
        takeRun(run_, take);
    if (!recent_.empty())
        take(recent_);
    fileBytes_ = 0;
    runs_.clear();
    run_ = Run{};
    recent_.clear();
    same_.fill(0);
}

} // namespace hushlattice::cli
