// The damage corpus: messages of several lengths, plain and protected, hidden in prose of several sizes with and
// without room for the integrity tag, then damaged as texts are (a gap changed, a pair changed alike, a gap added,
// a gap lost, a line split or joined, the start digit changed, a few such edits at once, lines wrapped anew at
// widths 40 to 100, every run of two spaces made one, the text cut short at each line) and read again. Prints, per
// class of damage and with or without a tag, how many texts gave another message with success (which must never
// happen with a tag), were repaired to the message as written, read as written without repair, or were refused.
//
// Usage: damage_corpus [--only CLASS] PROSE_FILE... (bench/damage_corpus.sh makes the prose and runs it); --only
// reads the damaged texts of that class alone.

#include "hushlattice/OneShot.h"
#include "hushlattice/SystemPlatform.h"
#include "protection/Protection.h"
#include "tests/engine/TextDamage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace hushlattice;
using namespace hushlattice::engine;
using namespace hushlattice::engine::testing;

// Damage texts of each class in the message block of each written text.
constexpr int kTextsPerClass = 200;
constexpr int kMostCutLines = 120;

// The same texts each run: the information block holds the date and time of hiding.
class SeededPlatform : public SystemPlatform {
public:
    double random() override { return std::uniform_real_distribution<double>(0, 1)(generator); }
    DateValue now() const override { return {2024, 12, 13, 14, 5, 9}; }
    std::mt19937_64 generator{20241213};
};

struct Tally {
    long texts = 0;
    long wrong = 0;    // another message, read with success
    long repaired = 0; // repaired to the message as written
    long sound = 0;    // the message as written, without repair
    long refused = 0;
};

struct Written {
    std::string text;
    std::u16string message;
    bool tagged;
    bool isProtected;
    std::size_t blockGaps;
};

std::string ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

std::u16string Utf16(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

std::string Lines(const std::string& text, int count) {
    return CutAfterLine(text, count);
}

// The gap in the message block where a damage falls.
std::size_t GapIn(const Written& written, std::mt19937& random) {
    return std::uniform_int_distribution<std::size_t>(0, written.blockGaps - 1)(random);
}

// One edit of a kind at a random gap of the block; tries other gaps where the kind does not fit one.
using Edit = std::function<std::string(const std::string&, std::size_t)>;

std::string Edited(const std::string& text, const Written& written, std::mt19937& random, const Edit& edit) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        try {
            const std::string edited = edit(text, GapIn(written, random));
            if (edited != text)
                return edited;
        } catch (const std::exception&) {
        }
    }
    return {};
}

std::map<std::string, Edit> OneEdits(std::mt19937& random) {
    const auto otherWidth = [&random](const std::string& text, std::size_t gap) {
        const std::size_t width = GapSpans(text).at(gap).width;
        return WithGapWidth(text, gap, 1 + (width + random() % 3) % 4);
    };
    return {
        {"gap changed", otherWidth},
        {"pair changed alike",
         [&random](const std::string& text, std::size_t gap) {
             const std::size_t first = gap & ~std::size_t{1};
             const std::size_t width = 1 + (GapSpans(text).at(first).width + random() % 3) % 4;
             return WithGapWidth(WithGapWidth(text, first, width), first + 1, width);
         }},
        {"space inserted", [](const std::string& text, std::size_t gap) { return WithSpaceInserted(text, gap); }},
        {"word inserted", [](const std::string& text, std::size_t gap) { return WithWordInserted(text, gap); }},
        {"word deleted", [](const std::string& text, std::size_t gap) { return WithWordDeleted(text, gap); }},
        {"line split", [](const std::string& text, std::size_t gap) { return WithLineSplit(text, gap); }},
        {"lines joined",
         [](const std::string& text, std::size_t gap) { return WithLinesJoined(text, LineOfGap(text, gap)); }},
    };
}

struct Corpus {
    std::map<std::string, Tally> tallies; // by class, then " tag" or " no tag"
    double slowestMs = 0;
    std::string only; // the one class read, if any

    void read(const std::string& cls, const Written& written, const std::string& damaged) {
        if (damaged.empty() || damaged == written.text || (!only.empty() && cls != only))
            return;
        const auto start = std::chrono::steady_clock::now();
        const Reading reading = engine::read(damaged);
        slowestMs = std::max(
            slowestMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        Tally& tally = tallies[cls + (written.tagged ? " | tag" : " | no tag") +
                               (written.isProtected ? " | protected" : " | plain")];
        ++tally.texts;
        const bool success = !reading.messageDamaged() && !reading.message.empty();
        if (success && reading.message != written.message)
            ++tally.wrong;
        else if (success && reading.repaired)
            ++tally.repaired;
        else if (success)
            ++tally.sound;
        else
            ++tally.refused;
    }
};

void Damage(Corpus& corpus, const Written& written, std::mt19937& random) {
    const std::map<std::string, Edit> edits = OneEdits(random);
    for (const auto& [name, edit] : edits) {
        for (int count = 0; count < kTextsPerClass; ++count)
            corpus.read(name, written, Edited(written.text, written, random, edit));
    }
    for (int count = 0; count < kTextsPerClass; ++count) {
        const std::size_t width = 2 + random() % 3;
        corpus.read("start digit changed", written, WithGapWidth(WithGapWidth(written.text, 0, width), 1, width));
    }
    std::vector<Edit> kinds;
    for (const auto& [name, edit] : edits)
        kinds.push_back(edit);
    for (int editCount = 2; editCount <= 4; ++editCount) {
        for (int count = 0; count < kTextsPerClass; ++count) {
            std::string damaged = written.text;
            for (int edit = 0; edit < editCount && !damaged.empty(); ++edit)
                damaged = Edited(damaged, written, random, kinds[random() % kinds.size()]);
            corpus.read(std::to_string(editCount) + " edits", written, damaged);
        }
    }
    for (std::size_t width = 40; width <= 100; width += 5)
        corpus.read("re-wrapped 40-100", written, Rewrapped(written.text, width));
    corpus.read("two spaces made one", written, WithTwoSpacesMadeOne(written.text));
    for (int line = 1; line <= kMostCutLines; ++line)
        corpus.read("cut after a line", written, CutAfterLine(written.text, line));
}

} // namespace

int main(int argc, char** argv) {
    Corpus corpus;
    int firstFile = 1;
    if (argc > 2 && std::string_view(argv[1]) == "--only") {
        corpus.only = argv[2];
        firstFile = 3;
    }
    if (argc <= firstFile) {
        std::fprintf(stderr, "usage: damage_corpus [--only CLASS] PROSE_FILE...\n");
        return 2;
    }
    const std::vector<std::string> plaintexts{
        "Hi there",
        "Meet me at the old mill at seven.",
        "The key is under the third stone from the gate; take the north road and wait by the river until dusk.",
        "Bring the letters, the map and the lantern. We leave by the harbour road at first light, before the "
        "market opens, and meet the others at the bridge. If anyone asks, we are visiting my aunt in the hills "
        "for the week; say nothing of the boat, the crates or the names on the list.",
    };
    const protection::SecretBytes passphrase(std::string_view("correct horse battery staple"));
    std::vector<std::pair<std::u16string, bool>> messages;
    for (const std::string& plaintext : plaintexts) {
        messages.emplace_back(Utf16(plaintext), false);
        // Sealed once; a repaired protected message is the sealed text exactly, so it opens as this one does.
        const std::u16string sealed = protection::seal(plaintext, passphrase);
        if (protection::open(sealed, passphrase) != plaintext)
            throw std::logic_error("a sealed message does not open");
        messages.emplace_back(sealed, true);
    }

    std::mt19937 random(7);
    SeededPlatform platform;
    for (int file = firstFile; file < argc; ++file) {
        const std::string prose = ReadFile(argv[file]);
        for (const auto& [message, isProtected] : messages) {
            const Hidden whole = hide(message, prose, platform);
            if (!whole.ok())
                continue;
            const std::size_t blockGaps = 2 * static_cast<std::size_t>(whole.bitsRequired / 4);
            Damage(corpus, {whole.text, message, read(whole.text).tagged, isProtected, blockGaps}, random);
            // The fewest lines that take the message: no room for the tag.
            for (int lines = 1;; ++lines) {
                const std::string cover = Lines(prose, lines);
                const Hidden cut = hide(message, cover, platform);
                if (!cut.ok()) {
                    if (cover.size() == prose.size())
                        break;
                    continue;
                }
                const Written untagged{cut.text, message, read(cut.text).tagged, isProtected, blockGaps};
                if (!untagged.tagged)
                    Damage(corpus, untagged, random);
                break;
            }
        }
    }

    long total = 0;
    std::printf("| class | tag | message | texts | wrong, with success | repaired exactly | read as written | "
                "refused |\n|---|---|---|---:|---:|---:|---:|---:|\n");
    for (const auto& [name, tally] : corpus.tallies) {
        std::string row = name;
        std::printf("| %s | %ld | %ld | %ld (%.1f%%) | %ld | %ld |\n", row.c_str(), tally.texts, tally.wrong,
                    tally.repaired, 100.0 * static_cast<double>(tally.repaired) / static_cast<double>(tally.texts),
                    tally.sound, tally.refused);
        total += tally.texts;
    }
    std::printf("\n%ld damaged texts; the slowest reading took %.1f ms\n", total, corpus.slowestMs);
    return 0;
}
