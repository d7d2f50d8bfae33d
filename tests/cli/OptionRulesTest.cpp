// The tool's logic run in process, on streams in memory: every rule of its command line, on every command that
// takes the option, refuses the command line as a usage error before any work.

#include "cli/Commands.h"
#include "cli/ToolError.h"
#include "tests/cli/Prose.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using hushlattice::cli::ExitStatus;
using hushlattice::cli::Sink;
using hushlattice::cli::ToolError;

// What a run wrote, kept in memory.
class MemorySink final : public Sink {
public:
    // Each call appends, so after a run text holds every chunk the tool wrote, in order and joined
    // together. The tests then compare it whole.
    void write(std::string_view bytes) override { text.append(bytes); }

    // Starts empty, so a run that never writes to this sink leaves it equal to "". The rule cases
    // expect exactly that of standard output.
    std::string text;
};

// A standard output whose reader has gone, as a closed pipe refuses a write.
class ClosedPipe final : public Sink {
public:
    // Every call throws, whatever the bytes, even when there are none. The first thing the tool
    // tries to print therefore ends the run.
    void write(std::string_view) override {
        // The test SaysWhyItsStandardOutputCannotBeWritten expects run to return 2 after this
        // throw. It also expects this exact text on standard error, with the tool's prefix and a
        // newline added.
        throw ToolError{ExitStatus::UsageOrInput, "cannot write standard output: Broken pipe"};
    }
};

// One run in this process: what run returned and the whole text written to each of its two sinks.
struct RunResult {
    // The tests here expect 0 on success, 1 when view finds no message, and 2 for every broken
    // command-line rule or unwritable standard output.
    int status;
    std::string out;
    std::string err;
};

// A std::string copy of the shared prose. SetUp writes it as cover.txt, and
// WritesToTheStreamsItIsGiven expects remove to print it back unchanged.
const std::string kProse(hushlattice::cli::testing::kProse);

// Each test runs in a folder of its own, which holds a text with room (cover.txt), the same text with a plain
// message in it (hidden.txt), a message (message.txt) and a passphrase (key).
class ToolInProcess : public ::testing::Test {
protected:
    // The order matters. It makes a fresh folder, moves into it, writes the inputs, makes
    // hidden.txt with the tool itself, and only then takes the snapshot of file names.
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so the buffer must
        // be writable and the six X's must stay last.
        std::string pattern = (std::filesystem::temp_directory_path() / "hushlattice-rules-XXXXXX").string();
        // A null return means no folder was made. The fatal assertion ends SetUp, and gtest then
        // skips the test body instead of running it in the wrong place.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // Kept so TearDown can move back out before removing the folder. Otherwise the next test
        // would start inside a deleted directory.
        previous_ = std::filesystem::current_path();
        // Every relative name in the command lines resolves against this folder, because the tool
        // runs in this process. This covers cover.txt, key, out.txt and missing.key.
        std::filesystem::current_path(folder_);
        write("cover.txt", kProse);
        write("message.txt", "Meet at seven");
        write("key", "tango delta");
        // hidden.txt is made by the tool's own add, with the plain message "Hi" and no passphrase
        // option. The view test later expects "Hi\n" back from it.
        const RunResult added = run({"add", "-m", "Hi", "-o", "hidden.txt", "cover.txt"});
        // If add fails, its standard error is shown and SetUp stops. Otherwise every case reading
        // hidden.txt would fail for an unrelated reason.
        ASSERT_EQ(added.status, 0) << added.err;
        // Taken after hidden.txt exists, so the snapshot holds every name present once setup is
        // done. A rule case passes only if the same names are there after its run.
        before_ = files();
    }

    // Restores the saved working directory first, then deletes the folder and whatever a test left
    // in it, such as out.txt.
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    // The list is taken by value, so the program name can be put first without changing the
    // caller's list. Element 0 holds that name, as in argv, and the first option sits at index 1.
    static RunResult run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "hushlattice-cli");
        MemorySink out;
        MemorySink err;
        // Calls the tool's entry point directly, so no process is started. status is the value the
        // command line would exit with, and both streams are captured in full.
        const int status = hushlattice::cli::run(arguments, out, err);
        return {status, out.text, err.text};
    }

    // No newline is added, so the file holds exactly these bytes. The temporary stream is flushed
    // and closed at the end of the statement, before the next file is written.
    static void write(const std::string& name, const std::string& bytes) { std::ofstream(name) << bytes; }

    // Lists only the entries directly in the folder, not in subfolders. A sorted set makes two
    // snapshots compare equal whatever order the directory iterator gives.
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Made by mkdtemp in SetUp and removed with all its contents in TearDown.
    std::filesystem::path folder_;
    // The working directory from before SetUp, restored in TearDown.
    std::filesystem::path previous_;
    // Names present after setup. IsAUsageErrorBeforeAnyWork compares against it to show a refused
    // command line created or deleted nothing.
    std::set<std::string> before_;
};

// A command line that breaks a rule, and the error that says which.
struct RuleCase {
    // Used by the naming lambda at the end of INSTANTIATE_TEST_SUITE_P and by PrintTo. It must
    // therefore be a valid, unique gtest name: letters and digits only.
    const char* name;
    // The command line without the program name, which run puts in front.
    std::vector<std::string> arguments;
    // The message alone. The test adds the "hushlattice-cli: " prefix and the trailing newline
    // before comparing.
    const char* error;
};

// gtest calls this to show a parameter in its output. Printing only the name keeps a failure short
// and says which row failed.
void PrintTo(const RuleCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

// Joins the folder fixture with a RuleCase parameter. Each row gets its own SetUp, so each runs in
// a fresh folder with its own hidden.txt.
class OptionRuleTest : public ToolInProcess, public ::testing::WithParamInterface<RuleCase> {};

// Four checks: status 2, nothing on standard output, exactly one error line, and no file added or
// removed. For example, AddEmptyOutput must write "hushlattice-cli: -o (--output) is given an
// empty value\n" and leave no out.txt behind.
TEST_P(OptionRuleTest, IsAUsageErrorBeforeAnyWork) {
    const RunResult result = run(GetParam().arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "hushlattice-cli: " + std::string(GetParam().error) + '\n');
    // Only names are compared, so a file rewritten in place would pass. A new out.txt, a.txt or
    // b.txt would fail.
    EXPECT_EQ(files(), before_) << "nothing is written";
}

// Shared by the five rows that name missing.key. The text ends with the system's reason the open
// failed.
constexpr const char* NoPassphraseFile = "cannot open the passphrase file missing.key: No such file or directory";
// Shared by the five rows that give both --passphrase-file key and --ask-passphrase, in either
// order.
constexpr const char* TwoPassphrases = "give the passphrase either with --passphrase-file or with --ask-passphrase";

// Each row names its command and the rule it breaks. Every text named exists but missing.txt and missing.key, and
// each command line without the broken rule would read its text: a rule checked late shows as another error.
INSTANTIATE_TEST_SUITE_P(
    Rules, OptionRuleTest,
    ::testing::Values(
        // An empty value is refused, in either spelling, and never takes the next argument as its value.
        RuleCase{"AddEmptyMessage",
                 {"add", "-m", "", "-o", "out.txt", "cover.txt"},
                 "-m (--message) is given an empty value"},
        RuleCase{"AddEmptyMessageAfterEquals",
                 {"add", "--message=", "-o", "out.txt", "cover.txt"},
                 "-m (--message) is given an empty value"},
        RuleCase{"AddEmptyMessageFile",
                 {"add", "--message-file", "", "-o", "out.txt", "cover.txt"},
                 "--message-file is given an empty value"},
        RuleCase{"AddEmptyOutput", {"add", "-m", "Hi", "-o", "", "cover.txt"}, "-o (--output) is given an empty value"},
        RuleCase{"RemoveEmptyOutput", {"remove", "-o", "", "cover.txt"}, "-o (--output) is given an empty value"},
        RuleCase{"RepairEmptyOutput", {"repair", "-o", "", "hidden.txt"}, "-o (--output) is given an empty value"},
        RuleCase{"AddEmptyPassphraseFile",
                 {"add", "-m", "Hi", "--passphrase-file", "", "--output=out.txt", "cover.txt"},
                 "--passphrase-file is given an empty value"},
        RuleCase{"ViewEmptyPassphraseFile",
                 {"view", "--passphrase-file", "", "hidden.txt"},
                 "--passphrase-file is given an empty value"},
        RuleCase{"InfoEmptyPassphraseFile",
                 {"info", "--passphrase-file", "", "hidden.txt"},
                 "--passphrase-file is given an empty value"},
        // A flag given twice, as a value given twice, is refused.
        RuleCase{"AddRepeatedStrict",
                 {"add", "--strict", "--strict", "-m", "Hi", "-o", "out.txt", "cover.txt"},
                 "--strict is given more than once"},
        RuleCase{"ViewRepeatedForce", {"view", "--force", "--force", "hidden.txt"}, "--force is given more than once"},
        RuleCase{"ViewRepeatedNoRepair",
                 {"view", "--no-repair", "--no-repair", "hidden.txt"},
                 "--no-repair is given more than once"},
        RuleCase{"InfoRepeatedJson", {"info", "--json", "--json", "hidden.txt"}, "--json is given more than once"},
        RuleCase{"AddRepeatedAskPassphrase",
                 {"add", "--ask-passphrase", "--ask-passphrase", "--message-file", "missing.txt", "cover.txt"},
                 "--ask-passphrase is given more than once"},
        RuleCase{"ViewRepeatedAskPassphrase",
                 {"view", "--ask-passphrase", "--ask-passphrase", "cover.txt"},
                 "--ask-passphrase is given more than once"},
        RuleCase{"InfoRepeatedAskPassphrase",
                 {"info", "--ask-passphrase", "--ask-passphrase", "cover.txt"},
                 "--ask-passphrase is given more than once"},
        RuleCase{"ToolRepeatedHelp", {"--help", "--help"}, "-h (--help) is given more than once"},
        RuleCase{"ToolRepeatedHelpLetters", {"-hh"}, "-h (--help) is given more than once"},
        RuleCase{"ToolRepeatedVersion", {"--version", "-v"}, "-v (--version) is given more than once"},
        RuleCase{"AddRepeatedHelp", {"add", "--help", "-h"}, "-h (--help) is given more than once"},
        RuleCase{"ViewRepeatedHelp", {"view", "--help", "--help"}, "-h (--help) is given more than once"},
        RuleCase{"InfoRepeatedHelp", {"info", "--help", "--help"}, "-h (--help) is given more than once"},
        RuleCase{"RemoveRepeatedHelp", {"remove", "--help", "--help"}, "-h (--help) is given more than once"},
        RuleCase{"CapacityRepeatedHelp", {"capacity", "-help", "--help"}, "-h (--help) is given more than once"},
        RuleCase{"AddRepeatedMessage",
                 {"add", "-m", "one", "--message=two", "-o", "out.txt", "cover.txt"},
                 "-m (--message) is given more than once"},
        RuleCase{"AddRepeatedMessageFile",
                 {"add", "--message-file", "message.txt", "--message-file", "message.txt", "cover.txt"},
                 "--message-file is given more than once"},
        RuleCase{"AddRepeatedOutput",
                 {"add", "-m", "Hi", "-o", "a.txt", "-o", "b.txt", "cover.txt"},
                 "-o (--output) is given more than once"},
        RuleCase{"RemoveRepeatedOutput",
                 {"remove", "-o", "a.txt", "--output", "b.txt", "cover.txt"},
                 "-o (--output) is given more than once"},
        RuleCase{"RepairRepeatedOutput",
                 {"repair", "-o", "a.txt", "--output", "b.txt", "hidden.txt"},
                 "-o (--output) is given more than once"},
        RuleCase{"AddRepeatedPassphraseFile",
                 {"add", "-m", "Hi", "--passphrase-file", "key", "--passphrase-file", "key", "cover.txt"},
                 "--passphrase-file is given more than once"},
        RuleCase{"ViewRepeatedPassphraseFile",
                 {"view", "--passphrase-file", "key", "--passphrase-file", "key", "hidden.txt"},
                 "--passphrase-file is given more than once"},
        RuleCase{"InfoRepeatedPassphraseFile",
                 {"info", "--passphrase-file", "key", "--passphrase-file", "key", "hidden.txt"},
                 "--passphrase-file is given more than once"},
        // Options that exclude each other.
        RuleCase{"AddMessageAndMessageFile",
                 {"add", "-m", "Hi", "--message-file", "message.txt", "missing.txt"},
                 "give the message either with --message or with --message-file, not both"},
        RuleCase{"AddPassphraseFileAndAsk",
                 {"add", "-m", "Hi", "--passphrase-file", "key", "--ask-passphrase", "missing.txt"},
                 TwoPassphrases},
        RuleCase{"ViewPassphraseFileAndAsk",
                 {"view", "--passphrase-file", "key", "--ask-passphrase", "hidden.txt"},
                 TwoPassphrases},
        RuleCase{"ViewPassphraseFileAndAskWithoutMessage",
                 {"view", "--passphrase-file", "key", "--ask-passphrase", "cover.txt"},
                 TwoPassphrases},
        RuleCase{"InfoPassphraseFileAndAsk",
                 {"info", "--ask-passphrase", "--passphrase-file", "key", "hidden.txt"},
                 TwoPassphrases},
        RuleCase{"InfoPassphraseFileAndAskWithoutMessage",
                 {"info", "--passphrase-file", "key", "--ask-passphrase", "cover.txt"},
                 TwoPassphrases},
        // The passphrase file is opened before any text is read.
        RuleCase{"AddOpensThePassphraseFileFirst",
                 {"add", "--message-file", "missing.txt", "--passphrase-file", "missing.key", "cover.txt"},
                 NoPassphraseFile},
        RuleCase{"ViewOpensThePassphraseFileFirst",
                 {"view", "--passphrase-file", "missing.key", "missing.txt"},
                 NoPassphraseFile},
        RuleCase{"ViewOpensThePassphraseFileOfAPlainMessage",
                 {"view", "--passphrase-file", "missing.key", "hidden.txt"},
                 NoPassphraseFile},
        RuleCase{"InfoOpensThePassphraseFileOfAPlainMessage",
                 {"info", "--passphrase-file", "missing.key", "hidden.txt"},
                 NoPassphraseFile},
        RuleCase{"InfoOpensThePassphraseFileFirst",
                 {"info", "--passphrase-file", "missing.key", "missing.txt"},
                 NoPassphraseFile},
        // The message and the text cannot both come from standard input.
        RuleCase{"AddMessageAndTextOnStandardInput",
                 {"add", "-o", "out.txt"},
                 "the message is read from standard input, so INPUT must be a file"},
        RuleCase{"AddMessageFileAndTextOnStandardInput",
                 {"add", "--message-file", "-", "-"},
                 "the message is read from standard input, so INPUT must be a file"},
        // A value option at the end has no value.
        RuleCase{"AddMissingMessage", {"add", "cover.txt", "-m"}, "Missing value after '-m'."},
        RuleCase{
            "AddMissingMessageFile", {"add", "cover.txt", "--message-file"}, "Missing value after '--message-file'."},
        RuleCase{"AddMissingOutput", {"add", "-m", "Hi", "cover.txt", "--output"}, "Missing value after '--output'."},
        RuleCase{"RemoveMissingOutput", {"remove", "cover.txt", "-o"}, "Missing value after '-o'."},
        RuleCase{"RepairMissingOutput", {"repair", "hidden.txt", "-o"}, "Missing value after '-o'."},
        RuleCase{"AddMissingPassphraseFile",
                 {"add", "-m", "Hi", "cover.txt", "--passphrase-file"},
                 "Missing value after '--passphrase-file'."},
        RuleCase{"ViewMissingPassphraseFile",
                 {"view", "hidden.txt", "--passphrase-file"},
                 "Missing value after '--passphrase-file'."},
        RuleCase{"InfoMissingPassphraseFile",
                 {"info", "hidden.txt", "-passphrase-file"},
                 "Missing value after '-passphrase-file'."},
        // A flag takes no value.
        RuleCase{"AddStrictWithValue",
                 {"add", "--strict=yes", "-m", "Hi", "cover.txt"},
                 "Unexpected value after '--strict'."},
        RuleCase{"ViewForceWithValue", {"view", "--force=yes", "hidden.txt"}, "Unexpected value after '--force'."},
        RuleCase{"InfoNoRepairWithValue",
                 {"info", "--no-repair=yes", "hidden.txt"},
                 "Unexpected value after '--no-repair'."},
        RuleCase{"InfoJsonWithValue", {"info", "-json=yes", "hidden.txt"}, "Unexpected value after '-json'."},
        RuleCase{"AddAskPassphraseWithValue",
                 {"add", "--ask-passphrase=x", "-m", "Hi", "cover.txt"},
                 "Unexpected value after '--ask-passphrase'."},
        RuleCase{"RemoveHelpWithValue", {"remove", "--help=x", "cover.txt"}, "Unexpected value after '--help'."},
        RuleCase{"CapacityHelpWithValue", {"capacity", "--help=x", "cover.txt"}, "Unexpected value after '--help'."},
        RuleCase{"ToolVersionWithValue", {"--version=x"}, "Unexpected value after '--version'."},
        // An option that the command lacks.
        RuleCase{"ToolUnknownLetter", {"-hx", "view"}, "Unknown option 'x'."},
        RuleCase{"AddUnknownOption", {"add", "--force", "-m", "Hi", "cover.txt"}, "Unknown option 'force'."},
        RuleCase{"ViewUnknownOption", {"view", "-o", "out.txt", "hidden.txt"}, "Unknown option 'o'."},
        RuleCase{"RepairUnknownNoRepair", {"repair", "--no-repair", "hidden.txt"}, "Unknown option 'no-repair'."},
        RuleCase{"AddUnknownNoRepair", {"add", "--no-repair", "-m", "Hi", "cover.txt"}, "Unknown option 'no-repair'."},
        RuleCase{"InfoUnknownOptions", {"info", "--fast", "--strict", "hidden.txt"}, "Unknown options: fast, strict."},
        RuleCase{"RemoveUnknownOption",
                 {"remove", "--passphrase-file", "key", "cover.txt"},
                 "Unknown option 'passphrase-file'."},
        RuleCase{"CapacityUnknownOption", {"capacity", "--json", "cover.txt"}, "Unknown option 'json'."},
        // One INPUT at most.
        RuleCase{"AddTwoInputs", {"add", "-m", "Hi", "cover.txt", "hidden.txt"}, "too many arguments: hidden.txt"},
        RuleCase{"ViewTwoInputs", {"view", "hidden.txt", "--", "-o"}, "too many arguments: -o"},
        RuleCase{"InfoTwoInputs", {"info", "hidden.txt", "cover.txt", "-"}, "too many arguments: cover.txt -"},
        RuleCase{"RemoveTwoInputs", {"remove", "cover.txt", "hidden.txt"}, "too many arguments: hidden.txt"},
        RuleCase{"RepairTwoInputs", {"repair", "hidden.txt", "cover.txt"}, "too many arguments: cover.txt"},
        RuleCase{"CapacityTwoInputs", {"capacity", "cover.txt", "hidden.txt"}, "too many arguments: hidden.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

// A run writes its results to the standard output it is given, "-o -" too, and its errors to its standard error.
TEST_F(ToolInProcess, WritesToTheStreamsItIsGiven) {
    // "-o -" sends remove's result to the given standard output. It must equal the prose that add
    // started from, byte for byte.
    const RunResult removed = run({"remove", "-o", "-", "hidden.txt"});
    EXPECT_EQ(removed.status, 0) << removed.err;
    EXPECT_EQ(removed.out, kProse);
    // hidden.txt was made in SetUp with -m Hi, so view prints that message followed by a newline.
    const RunResult viewed = run({"view", "hidden.txt"});
    EXPECT_EQ(viewed.status, 0);
    EXPECT_EQ(viewed.out, "Hi\n");
    // cover.txt holds no message. view fails with status 1, not the usage status 2, and prints
    // nothing to standard output.
    const RunResult refused = run({"view", "cover.txt"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "hushlattice-cli: This piece of text does not appear to contain a hidden message.\n");
}

// A standard output that cannot be written ends the run with the system's reason.
TEST_F(ToolInProcess, SaysWhyItsStandardOutputCannotBeWritten) {
    // out refuses every write, so the run cannot print the message it finds. err is a MemorySink
    // so the report can be read.
    ClosedPipe out;
    MemorySink err;
    // Calls run directly because the fixture's run always uses two MemorySinks. The list is built
    // in place with the program name first.
    EXPECT_EQ(hushlattice::cli::run({"hushlattice-cli", "view", "hidden.txt"}, out, err), 2);
    // The text is the one ClosedPipe throws, with the tool's prefix and a newline. It reaches err
    // because only standard output refuses writes.
    EXPECT_EQ(err.text, "hushlattice-cli: cannot write standard output: Broken pipe\n");
}

} // namespace
