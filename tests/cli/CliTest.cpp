#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace {

struct ToolRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Words separated by gaps of the given widths, one word more than gaps: the spacing spells out the digits.
QByteArray wordsWithGaps(const std::string& digits) {
    QByteArray text = "Word";
    for (const char digit : digits)
        text += QByteArray(digit - '0' + 1, ' ') + "word";
    return text + ".";
}

// Every stream digit twice in a row, as the writer lays them into gaps.
std::string doubled(const std::string& stream) {
    std::string raw;
    for (const char digit : stream)
        raw += std::string(2, digit);
    return raw;
}

class CliTest : public ::testing::Test {
protected:
    ToolRun run(const QStringList& arguments, const QByteArray& input = {}) const {
        QProcess process;
        process.setWorkingDirectory(dir_.path());
        process.start(QStringLiteral(HUSHLATTICE_CLI), arguments);
        EXPECT_TRUE(process.waitForStarted());
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(120000));
        return ToolRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                       process.readAllStandardOutput(), process.readAllStandardError()};
    }

    QString write(const QString& name, const QByteArray& bytes) const {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QByteArray add(const QByteArray& cover, const QString& message) const {
        const ToolRun result = run({QStringLiteral("add"), QStringLiteral("-m"), message}, cover);
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        return result.out;
    }

    QByteArray remove(const QByteArray& cover) const { return run({QStringLiteral("remove")}, cover).out; }

    QTemporaryDir dir_;
};

const QByteArray Prose = "It was a calm evening and the boats came in early with the tide.\n"
                         "The keeper climbed the stair and lit the lamp above the quiet harbour.\n"
                         "Down on the quay the children sat and watched the gulls on the roofs.\n"
                         "Far out in the bay a single sail turned slowly toward the harbour mouth.\n"
                         "The baker closed his shutters and the last of the light went off the hill.\n"
                         "Somebody on the green was practising a tune that never quite came right.\n"
                         "By nine the quay was empty and only the lamp kept turning over the water.\n";

// remove: every gap becomes one space, and not one other byte changes.
struct RemoveCase {
    const char* name;
    QByteArray input;
    QByteArray expected;
};

void PrintTo(const RemoveCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class RemoveTest : public CliTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveTest, RewritesOnlyTheGaps) {
    const ToolRun result = run({QStringLiteral("remove")}, GetParam().input);
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RemoveTest,
    ::testing::Values(
        RemoveCase{"LineFeeds", "One  two   three.\nFour    five six.\n", "One two three.\nFour five six.\n"},
        RemoveCase{"CrLf", "One  two   three.\r\nFour    five six.\r\n", "One two three.\r\nFour five six.\r\n"},
        RemoveCase{"MixedLineBreaks", "One  two\r\nthree  four\nfive  six\r\n", "One two\r\nthree four\nfive six\r\n"},
        RemoveCase{"ByteOrderMark", "\xEF\xBB\xBFOne  two\n", "\xEF\xBB\xBFOne two\n"},
        RemoveCase{"TrailingBlankLines", "One  two\n\n\n  \n", "One two\n\n\n  \n"},
        RemoveCase{"EdgesAndIndents", "\n \t One  two  \n    three  four\t \n", "\n \t One two  \n    three four\t \n"},
        RemoveCase{"NoFinalLineBreak", "One  two", "One two"},
        RemoveCase{"LoneCarriageReturnIsText", "One  two\rthree  four\n", "One two\rthree four\n"},
        RemoveCase{"TabBesideSpaces", "One\t  two  \xC3\xA9t\xC3\xA9\n", "One\t two \xC3\xA9t\xC3\xA9\n"},
        RemoveCase{"OnlyWhiteSpace", " \r\n\t\n", " \r\n\t\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// add: the message reads back, and taking it out again gives what taking it out of the original gives, byte for
// byte, whatever the line breaks and edges.
struct AddCase {
    const char* name;
    QByteArray cover;
};

void PrintTo(const AddCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class AddTest : public CliTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddTest, ChangesNothingButTheGaps) {
    const QByteArray cover = GetParam().cover;
    const QByteArray hidden = add(cover, QStringLiteral("Harbour"));
    EXPECT_NE(hidden, cover);
    EXPECT_EQ(remove(hidden), remove(cover));
    EXPECT_EQ(run({QStringLiteral("view")}, hidden).out, "Harbour\n");
}

QByteArray withCrLf(QByteArray text) {
    return text.replace("\n", "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Forms, AddTest,
                         ::testing::Values(AddCase{"LineFeeds", Prose}, AddCase{"CrLf", withCrLf(Prose)},
                                           AddCase{"Mixed", Prose.left(140) + withCrLf(Prose.mid(140))},
                                           AddCase{"ByteOrderMark", "\xEF\xBB\xBF" + Prose},
                                           AddCase{"TrailingBlankLines", Prose + "\n\n  \n\n"},
                                           AddCase{"LeadingWhiteSpace", "\n\n\t  " + Prose},
                                           AddCase{"NoFinalLineBreak", Prose.chopped(1)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, RoundTripsAMultiLineMessageThroughAProseText) {
    const QString cover = QStringLiteral(HUSHLATTICE_CLI_DATA "/harbour.txt");
    const QByteArray message = "Meet me at the harbour light, a quarter of an hour before sunset.\n"
                               "Bring the logbook (1897) & the brass key; caf\xC3\xA9 after?\n";
    const QString messageFile = write(QStringLiteral("message.txt"), message);
    const ToolRun added = run({QStringLiteral("add"), QStringLiteral("--message-file"), messageFile,
                               QStringLiteral("-o"), QStringLiteral("hidden.txt"), cover});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_TRUE(added.err.isEmpty());
    const QString hidden = dir_.filePath(QStringLiteral("hidden.txt"));

    const ToolRun viewed = run({QStringLiteral("view"), hidden});
    EXPECT_EQ(viewed.status, 0);
    EXPECT_EQ(viewed.out, message);
    EXPECT_EQ(remove(read(hidden)), remove(read(cover)));

    const ToolRun info = run({QStringLiteral("info"), QStringLiteral("--json"), hidden});
    ASSERT_EQ(info.status, 0) << info.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(info.out).object();
    EXPECT_EQ(json[QStringLiteral("message")].toString().toUtf8() + "\n", message);
    EXPECT_FALSE(json[QStringLiteral("corrupt")].toBool());
    EXPECT_EQ(json[QStringLiteral("errorCount")].toInt(), 0);
    EXPECT_EQ(json[QStringLiteral("creatorApp")].toString(), QStringLiteral("HushLattice 1"));
    for (const char* state : {"infoState", "dateState", "timeState"})
        EXPECT_EQ(json[QLatin1String(state)].toInt(), -1) << state;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"))
                    .match(json[QStringLiteral("createdDate")].toString())
                    .hasMatch());
    EXPECT_EQ(json[QStringLiteral("infoBits")].toInt(), 38);
    const int capacity = json[QStringLiteral("bitsAvailable")].toInt();
    const int messageBits = json[QStringLiteral("messageBits")].toInt();
    EXPECT_GT(capacity, messageBits);
    EXPECT_EQ(json[QStringLiteral("messageShare")].toInt(), int(double(messageBits) / capacity * 100 + 0.999));

    const ToolRun text = run({QStringLiteral("info"), hidden});
    EXPECT_EQ(text.status, 0);
    EXPECT_TRUE(text.out.contains("Application used to create the message: HushLattice 1\n"));
    EXPECT_TRUE(text.out.contains("Number of minor errors detected in the data: 0\n"));
}

// A message hidden by hand: start digit, H (120), i (012), terminator and check digit 2.
const std::string HiStream = "01200120002";

TEST_F(CliTest, ReadsAMessageLaidOutByHand) {
    const ToolRun result = run({QStringLiteral("view")}, wordsWithGaps(doubled(HiStream)) + "\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Hi\n");
}

TEST_F(CliTest, RefusesACorruptMessageUnlessForced) {
    const QByteArray corrupt = wordsWithGaps(doubled("01200120003"));
    const ToolRun refused = run({QStringLiteral("view")}, corrupt);
    EXPECT_EQ(refused.status, 4);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_TRUE(refused.err.contains("This message appears to be badly corrupt.")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--force"));

    const ToolRun forced = run({QStringLiteral("view"), QStringLiteral("--force")}, corrupt);
    EXPECT_EQ(forced.status, 0);
    EXPECT_EQ(forced.out, "Hi\n");
}

TEST_F(CliTest, CapacityCountsEveryOfferedGap) {
    // Seven gaps on the first line, the one after "A" not offered, and nine on the second: 30 bits.
    const ToolRun result = run({QStringLiteral("capacity")},
                               "A fox ran off and hid in barns.  \r\n  Then all the hens came out to eat some grain.");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "30 bits, room for 2 characters of plain letters\nno room for a protected message\n");
}

TEST_F(CliTest, WarnsOfCharactersItCannotCarry) {
    const ToolRun result =
        run({QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Tab\there \u4E2D")}, Prose);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.err.contains("U+0009")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("'\xE4\xB8\xAD' (U+4E2D)")) << result.err.toStdString();
    EXPECT_EQ(run({QStringLiteral("view")}, result.out).out, "Tabhere\n");
}

TEST_F(CliTest, ReadsTheMessageFromStandardInputBesideAnInputFile) {
    const QString cover = write(QStringLiteral("cover.txt"), Prose);
    const ToolRun added = run({QStringLiteral("add"), cover}, "From a pipe\n");
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(run({QStringLiteral("view")}, added.out).out, "From a pipe\n");
}

TEST_F(CliTest, WritesTheInputFileItselfSafely) {
    const QString cover = write(QStringLiteral("cover.txt"), Prose);
    const ToolRun added = run(
        {QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("In place"), QStringLiteral("-o"), cover, cover});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(run({QStringLiteral("view"), cover}).out, "In place\n");
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("cover.txt")});
}

// Every refusal: its exit status, a message that says why, and nothing written.
struct FailureCase {
    const char* name;
    QStringList arguments;
    QByteArray input;
    int status;
    const char* error;
};

void PrintTo(const FailureCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class FailureTest : public CliTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, ExitsWithItsStatusAndLeavesTheOutputAlone) {
    write(QStringLiteral("short.txt"), "A fox ran off and hid in barns.\n");
    write(QStringLiteral("bad.txt"), "Good text\n\xC3\x28 more");
    write(QStringLiteral("plain.txt"), Prose);
    write(QStringLiteral("tab.txt"), "One\ttwo");
    write(QStringLiteral("huge.txt"), QByteArray(1024 * 1024 + 1, 'a'));
    const QByteArray before = "an existing file\n";
    const QString output = write(QStringLiteral("out.txt"), before);

    const ToolRun result = run(GetParam().arguments, GetParam().input);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(result.err).contains(QLatin1String(GetParam().error))) << result.err.toStdString();
    EXPECT_EQ(read(output), before);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 6);
}

QStringList args(std::initializer_list<const char*> list) {
    QStringList arguments;
    for (const char* argument : list)
        arguments.append(QString::fromUtf8(argument));
    return arguments;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, FailureTest,
    ::testing::Values(
        FailureCase{"InvalidUtf8", args({"view", "bad.txt"}), {}, 2, "bad.txt: not valid UTF-8"},
        FailureCase{"InvalidUtf8Offset", args({"remove", "-o", "out.txt", "bad.txt"}), {}, 2, "at byte offset 10"},
        FailureCase{
            "MissingFile", args({"add", "-m", "Hi", "-o", "out.txt", "missing.txt"}), {}, 2, "cannot open missing.txt"},
        FailureCase{"NoMessage", args({"view", "plain.txt"}), {}, 1, "does not appear to contain a hidden message"},
        FailureCase{"TooShort", args({"view"}), "Two words", 1, "not long enough to conceal"},
        FailureCase{"DoesNotFit",
                    args({"add", "-m", "Hello", "-o", "out.txt", "short.txt"}),
                    {},
                    3,
                    "needs 64 bits, the text holds 12"},
        FailureCase{"StrictRefusesTab",
                    args({"add", "--strict", "--message-file", "tab.txt", "-o", "out.txt", "plain.txt"}),
                    {},
                    2,
                    "cannot carry: U+0009"},
        FailureCase{"MessageTooLong",
                    args({"add", "--message-file", "huge.txt", "-o", "out.txt", "plain.txt"}),
                    {},
                    2,
                    "longer than 1048576 bytes"},
        FailureCase{
            "EmptyMessage", args({"add", "-m", "  ", "-o", "out.txt", "plain.txt"}), {}, 2, "the message is empty"},
        FailureCase{"MessageAndCoverBothOnStandardInput", args({"add", "-o", "out.txt"}), Prose, 2,
                    "INPUT must be a file"},
        FailureCase{
            "TwoMessages", args({"add", "-m", "Hi", "--message-file", "tab.txt", "plain.txt"}), {}, 2, "not both"},
        FailureCase{"UnknownCommand", args({"hide"}), {}, 2, "unknown command 'hide'"},
        FailureCase{"UnknownOption", args({"view", "--fast"}), {}, 2, "Unknown option 'fast'"},
        FailureCase{"NoCommand", args({}), {}, 2, "no command given"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, DocumentsItsCommandsAndExitStatuses) {
    const ToolRun help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    for (const char* text : {"add", "view", "info", "remove", "capacity", "4  the hidden message is corrupt"})
        EXPECT_TRUE(help.out.contains(text)) << text;
    const ToolRun addHelp = run({QStringLiteral("add"), QStringLiteral("--help")});
    EXPECT_EQ(addHelp.status, 0);
    EXPECT_TRUE(addHelp.out.startsWith("Usage: hushlattice-cli add [-m TEXT | --message-file FILE]"));
    EXPECT_TRUE(addHelp.out.contains("3  the message does not fit in the text"));
    EXPECT_EQ(run({QStringLiteral("--version")}).out, "hushlattice-cli 1.0\n");
}

} // namespace
