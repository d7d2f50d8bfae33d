#include "hushlattice/Version.h"
#include "tests/cli/Prose.h"
#include "tests/cli/Sanitizers.h"
#include "tests/cli/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gnu/libc-version.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <locale.h>
#include <sodium.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using namespace hushlattice::cli::testing;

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
        return runWith(arguments, {input});
    }

    // The input comes in pieces with a pause after each one, as a slow writer gives it; childSetup runs in the
    // tool's process just before the tool starts.
    ToolRun runWith(const QStringList& arguments, const QList<QByteArray>& pieces,
                    const std::function<void()>& childSetup = {}) const {
        QProcess process;
        process.setWorkingDirectory(dir_.path());
        process.setProcessEnvironment(environment_);
        if (childSetup)
            process.setChildProcessModifier(childSetup);
        process.start(QStringLiteral(HUSHLATTICE_CLI), arguments);
        EXPECT_TRUE(process.waitForStarted());
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            process.write(pieces[i]);
            while (process.bytesToWrite() > 0 && process.waitForBytesWritten(120000)) {
            }
            if (i + 1 < pieces.size())
                QThread::msleep(300);
        }
        process.closeWriteChannel();
        return finishedRun(process);
    }

    // A shell script run in the test's folder, with the tool's path in $TOOL: for arguments that are not UTF-8
    // and for descriptors that the shell opens.
    ToolRun runShell(const QString& script) const {
        QProcess process;
        process.setWorkingDirectory(dir_.path());
        QProcessEnvironment environment = environment_;
        environment.insert(QStringLiteral("TOOL"), QStringLiteral(HUSHLATTICE_CLI));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
        EXPECT_TRUE(process.waitForStarted());
        process.closeWriteChannel();
        return finishedRun(process);
    }

    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::System | QDir::Hidden); }

    QString write(const QString& name, const QByteArray& bytes) const { return writeFile(dir_, name, bytes); }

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
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment(); // the tool's
};

const QByteArray kProse(hushlattice::cli::testing::kProse.data(), qsizetype(hushlattice::cli::testing::kProse.size()));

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
                         ::testing::Values(AddCase{"LineFeeds", kProse}, AddCase{"CrLf", withCrLf(kProse)},
                                           AddCase{"Mixed", kProse.left(140) + withCrLf(kProse.mid(140))},
                                           AddCase{"ByteOrderMark", "\xEF\xBB\xBF" + kProse},
                                           AddCase{"TrailingBlankLines", kProse + "\n\n  \n\n"},
                                           AddCase{"LeadingWhiteSpace", "\n\n\t  " + kProse},
                                           AddCase{"NoFinalLineBreak", kProse.chopped(1)}),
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
    EXPECT_TRUE(json.contains(QStringLiteral("messageErrors")));
    EXPECT_EQ(json[QStringLiteral("messageErrors")].toInt(), 0);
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

// info names the day and month in the locale that LC_ALL, LC_TIME or LANG (the first one set) names, and groups
// numbers its way; C, POSIX and C.UTF-8 keep the English text. A locale that is not installed skips its case on a
// developer's machine and fails it in CI, whose scripts generate every locale named here.
struct LocaleCase {
    const char* name;
    const char* variables; // as the shell sets them
    const char* locale;    // the locale that must be installed, or none
    const char* time;      // the time and date line's value, as a pattern
    const char* bits;      // the whole room of harbour.txt
};

class LocaleTest : public CliTest, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(LocaleTest, NamesDatesAndGroupsNumbersInTheUsersLocale) {
    const LocaleCase& c = GetParam();
    if (c.locale) {
        const locale_t installed = ::newlocale(LC_ALL_MASK, c.locale, locale_t(0));
        if (!installed) {
            const char* ci = std::getenv("CI");
            if (ci && std::string_view(ci) == "true")
                FAIL() << c.locale << " is not installed; scripts/test generates it";
            GTEST_SKIP() << c.locale << " is not installed";
        }
        ::freelocale(installed);
    }
    write(QStringLiteral("hidden.txt"),
          add(read(QStringLiteral(HUSHLATTICE_CLI_DATA "/harbour.txt")), QStringLiteral("Hi")));
    const ToolRun info = runShell(QStringLiteral("unset LC_ALL LC_TIME LC_NUMERIC LANG; %1 \"$TOOL\" info hidden.txt")
                                      .arg(QString::fromUtf8(c.variables)));
    ASSERT_EQ(info.status, 0) << info.err.toStdString();
    const QString out = QString::fromUtf8(info.out);
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("\nTime and date on which the message was created: %1\n").arg(QString::fromUtf8(c.time)))
            .match(out)
            .hasMatch())
        << info.out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("\nTotal amount of data that can be hidden in the text: %1 bits\n")
                                 .arg(QString::fromUtf8(c.bits))))
        << info.out.toStdString();
}

#define ENGLISH_DAY "(Mon|Tues|Wednes|Thurs|Fri|Satur|Sun)day"
#define ENGLISH_MONTH "(January|February|March|April|May|June|July|August|September|October|November|December)"
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleTest,
    ::testing::Values(
        LocaleCase{"None", "", nullptr, "\\d\\d:\\d\\d on " ENGLISH_DAY ", \\d{1,2} " ENGLISH_MONTH " \\d{4}", "2,420"},
        LocaleCase{"CUtf8", "LANG=C.UTF-8", nullptr,
                   "\\d\\d:\\d\\d on " ENGLISH_DAY ", \\d{1,2} " ENGLISH_MONTH " \\d{4}", "2,420"},
        LocaleCase{"UnitedStates", "LANG=en_US.UTF-8", "en_US.UTF-8",
                   "\\d{1,2}:\\d\\d on " ENGLISH_DAY ", " ENGLISH_MONTH " \\d{1,2}, \\d{4}", "2,420"},
        LocaleCase{"German", "LANG=de_DE.UTF-8", "de_DE.UTF-8",
                   "\\d\\d:\\d\\d on (Montag|Dienstag|Mittwoch|Donnerstag|Freitag|Samstag|Sonntag), \\d{1,2}\\. "
                   "(Januar|Februar|März|April|Mai|Juni|Juli|August|September|Oktober|November|Dezember) \\d{4}",
                   "2.420"},
        LocaleCase{"GermanTimeOnly", "LC_TIME=de_DE.UTF-8", "de_DE.UTF-8", "\\d\\d:\\d\\d on [A-Z][a-z]+tag, .*",
                   "2,420"},
        LocaleCase{"GermanNumbersOnly", "LC_NUMERIC=de_DE.UTF-8", "de_DE.UTF-8",
                   "\\d\\d:\\d\\d on " ENGLISH_DAY ", \\d{1,2} " ENGLISH_MONTH " \\d{4}", "2.420"},
        LocaleCase{"CBeforeGerman", "LC_ALL=C LANG=de_DE.UTF-8", "de_DE.UTF-8",
                   "\\d\\d:\\d\\d on " ENGLISH_DAY ", \\d{1,2} " ENGLISH_MONTH " \\d{4}", "2,420"}),
    [](const auto& info) { return std::string(info.param.name); });
#undef ENGLISH_DAY
#undef ENGLISH_MONTH

// info --json writes a long message in pieces of its own; the object must still parse to the message, escapes
// (quote, backslash, line breaks) and all, however a piece ends.
TEST_F(CliTest, WritesALongMessageIntoItsJsonWhole) {
    QByteArray message;
    for (int line = 0; message.size() < 150 * 1024; ++line)
        message += "Line " + QByteArray::number(line) + " says \"hush\" \\ quietly, caf\xC3\xA9 at seven\n";
    const QByteArray harbour = read(QStringLiteral(HUSHLATTICE_CLI_DATA "/harbour.txt"));
    const QString cover = write(QStringLiteral("cover.txt"), harbour.repeated(1200));
    const QString messageFile = write(QStringLiteral("message.txt"), message);
    const ToolRun added = run({QStringLiteral("add"), QStringLiteral("--message-file"), messageFile,
                               QStringLiteral("-o"), QStringLiteral("hidden.txt"), cover});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    const QString hidden = dir_.filePath(QStringLiteral("hidden.txt"));

    const ToolRun info = run({QStringLiteral("info"), QStringLiteral("--json"), hidden});
    ASSERT_EQ(info.status, 0) << info.err.toStdString();
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(info.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(json[QStringLiteral("message")].toString().toUtf8() + "\n", message);
    EXPECT_EQ(json[QStringLiteral("messageErrors")].toInt(), 0);
    EXPECT_EQ(run({QStringLiteral("view"), hidden}).out, message);
}

// A message hidden by hand: start digit, H (120), i (012), terminator and check digit 2.
const std::string kHiStream = "01200120002";

TEST_F(CliTest, ReadsAMessageLaidOutByHand) {
    const ToolRun result = run({QStringLiteral("view")}, wordsWithGaps(doubled(kHiStream)) + "\n");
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

// Gaps lost from the message block of Hi: the pairs after each loss are back in step, so the message reads as it
// was written, but the reading shows the damage, whatever the check digit says.
struct DamageCase {
    const char* name;
    std::string raw;
    int messageErrors;
    bool corrupt;
    const char* details; // how the tool words the damage
};

void PrintTo(const DamageCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class DamageTest : public CliTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTest, RefusesADamagedMessageUnlessForced) {
    const DamageCase& c = GetParam();
    const QByteArray damaged = wordsWithGaps(c.raw) + "\n";
    const QByteArray damage = QByteArray("The message is damaged: ") + c.details + ".";

    const ToolRun refused = run({QStringLiteral("view")}, damaged);
    EXPECT_EQ(refused.status, 4);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_TRUE(refused.err.contains("This message appears to be badly corrupt.")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(damage)) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--force")) << refused.err.toStdString();

    const ToolRun forced = run({QStringLiteral("view"), QStringLiteral("--force")}, damaged);
    EXPECT_EQ(forced.status, 0);
    EXPECT_EQ(forced.out, "Hi\n");
    EXPECT_EQ(forced.err, QByteArray("hushlattice-cli: warning: the message is damaged: ") + c.details + "\n");

    const ToolRun info = run({QStringLiteral("info")}, damaged);
    EXPECT_EQ(info.status, 4);
    EXPECT_TRUE(info.out.contains("Application used to create the message:")) << info.out.toStdString();
    EXPECT_TRUE(info.err.contains(damage)) << info.err.toStdString();

    const ToolRun json = run({QStringLiteral("info"), QStringLiteral("--json")}, damaged);
    EXPECT_EQ(json.status, 4);
    const QJsonObject fields = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(fields[QStringLiteral("message")].toString(), QStringLiteral("Hi"));
    EXPECT_EQ(fields[QStringLiteral("messageErrors")].toInt(), c.messageErrors);
    EXPECT_EQ(fields[QStringLiteral("corrupt")].toBool(), c.corrupt);
}

INSTANTIATE_TEST_SUITE_P(
    LostGaps, DamageTest,
    ::testing::Values(
        // The gaps of 0 120 012 000 2, each digit twice, with one gap lost from the start digit, from the 2 of H or
        // from the check digit; then those of 0 120 012 000 3, whose check digit fails, with a gap lost from the
        // start digit and one from the 2 of H.
        DamageCase{"OneFromTheStartDigit", "011220000112200000022", 1, false, "1 pair of its gaps disagrees"},
        DamageCase{"OneFromACharacter", "001120000112200000022", 1, false, "1 pair of its gaps disagrees"},
        DamageCase{"OneFromTheCheckDigit", "00112200001122000000211", 1, false, "1 pair of its gaps disagrees"},
        DamageCase{"TwoAndTheCheckFails", "01120000112200000033", 2, true,
                   "2 pairs of its gaps disagree and it failed its check"}),
    [](const auto& info) { return std::string(info.param.name); });

const QByteArray kMillMessage = "Meet me at the old mill at seven, bring the documents.";

// kProse of about 30,000 bytes, as long as the start of a licence text.
QByteArray longProse() {
    QByteArray text;
    while (text.size() < 30000)
        text += kProse;
    return text;
}

// One space more in the second gap of a hidden message, read without repair: the reading counts the damage, so
// the message is not shown as sound.
TEST_F(CliTest, AWidenedGapIsNotShownAsASoundMessage) {
    QByteArray damaged = add(longProse(), QString::fromUtf8(kMillMessage));
    damaged.insert(gapsOf(damaged).at(1).first, ' ');
    const QString noRepair = QStringLiteral("--no-repair");

    const ToolRun json = run({QStringLiteral("info"), QStringLiteral("--json"), noRepair}, damaged);
    EXPECT_EQ(json.status, 4);
    const QJsonObject fields = QJsonDocument::fromJson(json.out).object();
    const int pairs = fields[QStringLiteral("messageErrors")].toInt();
    EXPECT_GT(pairs, 0) << json.out.toStdString();
    EXPECT_LE(pairs, fields[QStringLiteral("errorCount")].toInt());
    EXPECT_FALSE(fields[QStringLiteral("repaired")].toBool());
    EXPECT_TRUE(fields[QStringLiteral("tagged")].toBool());

    const ToolRun viewed = run({QStringLiteral("view"), noRepair}, damaged);
    EXPECT_EQ(viewed.status, 4);
    EXPECT_TRUE(viewed.out.isEmpty());
    EXPECT_TRUE(viewed.err.contains(QStringLiteral("The message is damaged: %1 pair").arg(pairs).toUtf8()))
        << viewed.err.toStdString();
    const ToolRun forced = run({QStringLiteral("view"), QStringLiteral("--force"), noRepair}, damaged);
    EXPECT_EQ(forced.status, 0);
    EXPECT_FALSE(forced.out.isEmpty());
    EXPECT_TRUE(forced.err.contains("warning: the message is damaged")) << forced.err.toStdString();
}

// The line of the text, counted from 1, on which a byte lies.
int lineAt(const QByteArray& text, qsizetype offset) {
    return int(text.left(offset).count('\n')) + 1;
}

// Damage that a repair sets right in a text as the tool writes it, which has room for the check after its message.
struct RepairCase {
    const char* name;
    // Damages the text, and gives the line on which the damage lies.
    int (*damage)(QByteArray& text);
    const char* said;   // the repairs as the tool names them
    const char* counts; // and their counts, in the order that info --json names them
};

void PrintTo(const RepairCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

// One space more in the second gap of the message block, which then disagrees with the first.
int widenOneGap(QByteArray& text) {
    const qsizetype offset = gapsOf(text).at(1).first;
    text.insert(offset, ' ');
    return lineAt(text, offset);
}

// The word after the thirteenth gap deleted with that gap, as an editor deletes a word: its gap is lost.
int deleteAWord(QByteArray& text) {
    const auto gaps = gapsOf(text);
    const qsizetype from = gaps.at(12).first;
    text.remove(from, gaps.at(13).first - from);
    return lineAt(text, from);
}

class RepairTest : public CliTest, public ::testing::WithParamInterface<RepairCase> {};

// view prints the message as written and says what was repaired; --no-repair refuses it as damaged; info names
// the repairs; and repair writes a text that the next reader reads as sound, from standard input or from a file.
TEST_P(RepairTest, ShowsTheMessageAsWrittenAndWritesTheTextRight) {
    const RepairCase& c = GetParam();
    QByteArray damaged = add(longProse(), QString::fromUtf8(kMillMessage));
    const int line = c.damage(damaged);
    const QString said = QStringLiteral("The message was damaged and has been repaired: %1, near line %2.")
                             .arg(QString::fromUtf8(c.said))
                             .arg(line);

    const ToolRun viewed = run({QStringLiteral("view")}, damaged);
    EXPECT_EQ(viewed.status, 0) << viewed.err.toStdString();
    EXPECT_EQ(viewed.out, kMillMessage + "\n");
    EXPECT_EQ(QString::fromUtf8(viewed.err), QStringLiteral("hushlattice-cli: ") + said + QLatin1Char('\n'));

    const ToolRun refused = run({QStringLiteral("view"), QStringLiteral("--no-repair")}, damaged);
    EXPECT_EQ(refused.status, 4);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_TRUE(refused.err.contains("The message is damaged: ")) << refused.err.toStdString();

    const ToolRun info = run({QStringLiteral("info")}, damaged);
    EXPECT_EQ(info.status, 0) << info.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(info.out).endsWith(said + QLatin1Char('\n'))) << info.out.toStdString();

    const ToolRun json = run({QStringLiteral("info"), QStringLiteral("--json")}, damaged);
    EXPECT_EQ(json.status, 0) << json.err.toStdString();
    const QJsonObject fields = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(fields[QStringLiteral("message")].toString(), QString::fromUtf8(kMillMessage));
    EXPECT_TRUE(fields[QStringLiteral("repaired")].toBool());
    EXPECT_TRUE(fields[QStringLiteral("tagged")].toBool());
    EXPECT_FALSE(fields[QStringLiteral("cutShort")].toBool());
    EXPECT_FALSE(fields[QStringLiteral("corrupt")].toBool());
    const QJsonObject repairs = fields[QStringLiteral("repairs")].toObject();
    QStringList counts;
    for (const char* kind : {"gapsChanged", "pairsChanged", "gapsAdded", "gapsLost"})
        counts.append(QString::number(repairs[QLatin1String(kind)].toInt()));
    EXPECT_EQ(counts.join(QLatin1Char(' ')) +
                  QStringLiteral(" near %1").arg(repairs[QStringLiteral("nearLine")].toInt()),
              QStringLiteral("%1 near %2").arg(QString::fromUtf8(c.counts), QString::number(line)));

    const QString file = write(QStringLiteral("damaged.txt"), damaged);
    const ToolRun fromFile = run({QStringLiteral("repair"), QStringLiteral("-o"), QStringLiteral("fixed.txt"), file});
    const ToolRun fromPipe = run({QStringLiteral("repair")}, damaged);
    for (const ToolRun& repaired : {fromFile, fromPipe}) {
        EXPECT_EQ(repaired.status, 0) << repaired.err.toStdString();
        EXPECT_EQ(QString::fromUtf8(repaired.err), QStringLiteral("hushlattice-cli: ") + said + QLatin1Char('\n'));
    }
    EXPECT_TRUE(fromFile.out.isEmpty());
    for (const QByteArray& fixed : {read(dir_.filePath(QStringLiteral("fixed.txt"))), fromPipe.out}) {
        EXPECT_EQ(remove(fixed), remove(damaged)) << "only the gaps change";
        const ToolRun sound = run({QStringLiteral("view")}, fixed);
        EXPECT_EQ(sound.status, 0);
        EXPECT_EQ(sound.out, kMillMessage + "\n");
        EXPECT_TRUE(sound.err.isEmpty()) << sound.err.toStdString();
        const QJsonObject again =
            QJsonDocument::fromJson(run({QStringLiteral("info"), QStringLiteral("--json")}, fixed).out).object();
        EXPECT_FALSE(again[QStringLiteral("repaired")].toBool());
        EXPECT_EQ(again[QStringLiteral("errorCount")].toInt(), 0);
        for (const char* written : {"creatorApp", "createdDate", "createdTime"})
            EXPECT_EQ(again[QLatin1String(written)], fields[QLatin1String(written)]) << written;
    }
}

INSTANTIATE_TEST_SUITE_P(Damage, RepairTest,
                         ::testing::Values(RepairCase{"WidenedGap", widenOneGap, "1 gap changed", "1 0 0 0"},
                                           RepairCase{"DeletedWord", deleteAWord, "1 gap lost", "0 0 0 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The routes a text takes between two people: a rich-text box that keeps each run of spaces as no-break spaces and
// spaces in turn, a greeting typed above the text, lines broken after their spaces. view gives the message as
// written and says it was repaired; info --json agrees; repair writes a text that reads as sound, in plain spaces.
struct RouteCase {
    const char* name;
    QByteArray (*travel)(const QByteArray& text);
    const char* said; // what the repair names first
};

void PrintTo(const RouteCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class RouteTest : public CliTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouteTest, ReadsTheMessageAsWrittenAndWritesItBackInSpaces) {
    const RouteCase& c = GetParam();
    const QByteArray travelled = c.travel(add(longProse(), QString::fromUtf8(kMillMessage)));

    const ToolRun viewed = run({QStringLiteral("view")}, travelled);
    EXPECT_EQ(viewed.status, 0) << viewed.err.toStdString();
    EXPECT_EQ(viewed.out, kMillMessage + "\n");
    EXPECT_TRUE(viewed.err.startsWith("hushlattice-cli: The message was damaged and has been repaired: "))
        << viewed.err.toStdString();
    EXPECT_TRUE(viewed.err.contains(c.said)) << viewed.err.toStdString();

    const QJsonObject fields =
        QJsonDocument::fromJson(run({QStringLiteral("info"), QStringLiteral("--json")}, travelled).out).object();
    EXPECT_EQ(fields[QStringLiteral("message")].toString(), QString::fromUtf8(kMillMessage));
    EXPECT_TRUE(fields[QStringLiteral("repaired")].toBool());
    EXPECT_FALSE(fields[QStringLiteral("corrupt")].toBool());

    const ToolRun repaired = run({QStringLiteral("repair")}, travelled);
    EXPECT_EQ(repaired.status, 0) << repaired.err.toStdString();
    EXPECT_FALSE(repaired.out.contains("\xC2\xA0")) << "no-break spaces in gaps go back as spaces";
    EXPECT_EQ(remove(repaired.out), remove(QByteArray(travelled).replace("\xC2\xA0", " ")));
    const ToolRun sound = run({QStringLiteral("view")}, repaired.out);
    EXPECT_EQ(sound.status, 0);
    EXPECT_EQ(sound.out, kMillMessage + "\n");
    EXPECT_TRUE(sound.err.isEmpty()) << sound.err.toStdString();
}

QByteArray pastedIntoARichTextBox(const QByteArray& text) {
    QByteArray pasted;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = at;
        while (end < text.size() && text[end] == ' ')
            ++end;
        if (end - at < 2) {
            pasted += text[at++];
            continue;
        }
        for (qsizetype space = 0; space < end - at; ++space)
            pasted += space % 2 == 0 ? QByteArray("\xC2\xA0") : QByteArray(" ");
        at = end;
    }
    return pasted;
}

QByteArray greetedAbove(const QByteArray& text) {
    return "Hi Anna,\n\nhere is the note from yesterday, word for word.\n\n" + text;
}

// Each line broken after its last space within 60 bytes, as fold -s breaks it.
QByteArray foldedAfterSpaces(const QByteArray& text) {
    QByteArray folded;
    for (QByteArray line : text.split('\n')) {
        while (line.size() > 60) {
            const qsizetype space = line.lastIndexOf(' ', 59);
            const qsizetype cut = space <= 0 ? 60 : space + 1;
            folded += line.left(cut) + '\n';
            line.remove(0, cut);
        }
        folded += line + '\n';
    }
    folded.chop(1);
    return folded;
}

INSTANTIATE_TEST_SUITE_P(Routes, RouteTest,
                         ::testing::Values(RouteCase{"PastedIntoARichTextBox", pastedIntoARichTextBox,
                                                     "gaps of no-break spaces read as spaces"},
                                           RouteCase{"AGreetingAbove", greetedAbove, "gaps added, near line 1."},
                                           RouteCase{"FoldedAfterSpaces", foldedAfterSpaces, "near line"}),
                         [](const auto& info) { return std::string(info.param.name); });

// repair writes a text whose message is sound as it is, and says so.
TEST_F(CliTest, RepairWritesASoundTextAsItIs) {
    const QByteArray hidden = add(longProse(), QString::fromUtf8(kMillMessage));
    const ToolRun repaired = run({QStringLiteral("repair")}, hidden);
    EXPECT_EQ(repaired.status, 0);
    EXPECT_EQ(repaired.out, hidden);
    EXPECT_EQ(repaired.err, "hushlattice-cli: The message is not damaged: nothing to repair, so the text is written "
                            "as it was.\n");
}

// The first lines of a text with a message, as head gives them: the text ends before the message's check, so the
// shorter message that it spells is not sound.
TEST_F(CliTest, ATextCutShortIsRefusedAsDamaged) {
    const QByteArray hidden = add(longProse(), QString::fromUtf8(kMillMessage));
    const QList<QByteArray> lines = hidden.split('\n');
    const QByteArray cut = lines.mid(0, 6).join('\n') + '\n';
    const QByteArray details = "the text ends before the message's check";

    const ToolRun refused = run({QStringLiteral("view")}, cut);
    EXPECT_EQ(refused.status, 4);
    EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
    EXPECT_TRUE(refused.err.contains("The message is damaged: " + details + ".")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--force")) << refused.err.toStdString();

    const ToolRun forced = run({QStringLiteral("view"), QStringLiteral("--force")}, cut);
    EXPECT_EQ(forced.status, 0);
    EXPECT_FALSE(forced.out.isEmpty());
    EXPECT_TRUE(kMillMessage.startsWith(forced.out.trimmed())) << forced.out.toStdString();
    EXPECT_EQ(forced.err, "hushlattice-cli: warning: the message is damaged: " + details + "\n");

    const ToolRun json = run({QStringLiteral("info"), QStringLiteral("--json")}, cut);
    EXPECT_EQ(json.status, 4);
    EXPECT_TRUE(QJsonDocument::fromJson(json.out).object()[QStringLiteral("corrupt")].toBool())
        << json.out.toStdString();
}

// Each of the first gaps changed to each other width, read with repair and without: the message reads as it was
// written, or the tool says that it is damaged or that there is none; never a changed message with exit status 0.
// Without repair some changes are refused as damage; with it, some are repaired.
TEST_F(CliTest, NoChangedGapGivesAWrongMessage) {
    const QByteArray hidden = add(longProse(), QString::fromUtf8(kMillMessage));
    const auto gaps = gapsOf(hidden);
    int damaged = 0;
    int repaired = 0;
    for (std::size_t gap = 0; gap < 24; ++gap) {
        const auto [offset, width] = gaps.at(gap);
        for (qsizetype other = 1; other <= 4; ++other) {
            if (other == width)
                continue;
            const QByteArray changed = QByteArray(hidden).replace(offset, width, QByteArray(other, ' '));
            for (const QStringList& view : {QStringList{QStringLiteral("view")},
                                            QStringList{QStringLiteral("view"), QStringLiteral("--no-repair")}}) {
                const ToolRun viewed = run(view, changed);
                if (viewed.status == 0) {
                    EXPECT_EQ(viewed.out, kMillMessage + "\n") << "gap " << gap << " width " << other;
                    repaired += viewed.err.contains("has been repaired");
                    continue;
                }
                EXPECT_EQ(viewed.status, 4) << "gap " << gap << " width " << other;
                EXPECT_TRUE(viewed.out.isEmpty()) << "gap " << gap << " width " << other;
                damaged += viewed.status == 4 && view.size() == 2;
            }
        }
    }
    EXPECT_GT(damaged, 0);
    EXPECT_GT(repaired, 0);
}

// How the tool words a message whose tag was found and which could not be read.
const QByteArray kLostMessage = "The message is damaged: its check was found in the text, but the message itself could "
                                "not be read.";

// Damage before the message that leaves its tag standing after it.
struct LostCase {
    const char* name;
    QByteArray (*damage)(const QByteArray& text);
};

void PrintTo(const LostCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

// One space more in the first gap: the stream no longer begins with its start digit.
QByteArray firstGapWidened(const QByteArray& text) {
    return QByteArray(text).insert(gapsOf(text).at(0).first, ' ');
}

// A greeting and a blank line before the text, as a mail's reply adds them: the stream moves by five gaps.
QByteArray greetingAdded(const QByteArray& text) {
    return "Hello Anna, here it is again:\n\n" + text;
}

class LostTest : public CliTest, public ::testing::WithParamInterface<LostCase> {};

// Read without repair, a message lost before its tag is damaged, with exit status 4, in view, info and info --json
// alike, and never a text without a message; with repair, the three give one answer.
TEST_P(LostTest, IsDamagedInEveryCommand) {
    const LostCase& c = GetParam();
    const QByteArray damaged = c.damage(add(longProse(), QString::fromUtf8(kMillMessage)));
    const QString noRepair = QStringLiteral("--no-repair");

    const ToolRun viewed = run({QStringLiteral("view"), noRepair}, damaged);
    EXPECT_EQ(viewed.status, 4) << viewed.err.toStdString();
    EXPECT_TRUE(viewed.out.isEmpty());
    const ToolRun info = run({QStringLiteral("info"), noRepair}, damaged);
    EXPECT_EQ(info.status, 4) << info.err.toStdString();
    const ToolRun json = run({QStringLiteral("info"), QStringLiteral("--json"), noRepair}, damaged);
    EXPECT_EQ(json.status, 4) << json.err.toStdString();
    const QJsonObject fields = QJsonDocument::fromJson(json.out).object();
    EXPECT_TRUE(fields[QStringLiteral("tagged")].toBool()) << json.out.toStdString();
    EXPECT_TRUE(fields[QStringLiteral("corrupt")].toBool()) << json.out.toStdString();
    EXPECT_FALSE(fields[QStringLiteral("repaired")].toBool());
    // Nothing to show, so no word of --force.
    for (const ToolRun& refused : {viewed, info, json})
        EXPECT_TRUE(refused.err.endsWith("corrupt. This may be because the text has been altered since the message was "
                                         "encoded, or the text may never have been intended to contain a message in "
                                         "the first place.\n" +
                                         kLostMessage + "\n"))
            << refused.err.toStdString();
    EXPECT_TRUE(info.out.isEmpty()) << info.out.toStdString();
    EXPECT_EQ(fields[QStringLiteral("message")].toString(), QString());

    const ToolRun repairedView = run({QStringLiteral("view")}, damaged);
    EXPECT_EQ(run({QStringLiteral("info")}, damaged).status, repairedView.status);
    EXPECT_EQ(run({QStringLiteral("info"), QStringLiteral("--json")}, damaged).status, repairedView.status);
    EXPECT_NE(repairedView.status, 1) << repairedView.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Damage, LostTest,
                         ::testing::Values(LostCase{"FirstGapWidened", firstGapWidened},
                                           LostCase{"GreetingAdded", greetingAdded}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first gaps all made four spaces wide: the message's start is gone past any repair, and its tag stands. Every
// command refuses it as damaged, with exit status 4, and repair writes nothing.
TEST_F(CliTest, AMessageLostPastRepairIsRefusedAsDamaged) {
    QByteArray damaged = add(longProse(), QString::fromUtf8(kMillMessage));
    const auto gaps = gapsOf(damaged);
    for (std::size_t gap = 40; gap-- > 0;)
        damaged.replace(gaps.at(gap).first, gaps.at(gap).second, QByteArray(4, ' '));

    const QString file = write(QStringLiteral("damaged.txt"), damaged);
    for (const QStringList& command :
         {QStringList{QStringLiteral("view")}, QStringList{QStringLiteral("view"), QStringLiteral("--force")},
          QStringList{QStringLiteral("info")}, QStringList{QStringLiteral("info"), QStringLiteral("--json")},
          QStringList{QStringLiteral("repair"), QStringLiteral("-o"), QStringLiteral("fixed.txt")}}) {
        const ToolRun refused = run(command + QStringList{file});
        EXPECT_EQ(refused.status, 4) << command.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(refused.err.startsWith("hushlattice-cli: This message appears to be badly corrupt."));
        EXPECT_TRUE(refused.err.endsWith("place.\n" + kLostMessage + "\n")) << refused.err.toStdString();
        if (command.contains(QStringLiteral("--json")))
            EXPECT_TRUE(QJsonDocument::fromJson(refused.out).object()[QStringLiteral("tagged")].toBool());
        else
            EXPECT_TRUE(refused.out.isEmpty()) << command.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("fixed.txt"))));
}

TEST_F(CliTest, CapacityCountsEveryOfferedGap) {
    // Seven gaps on the first line, the one after "A" not offered, and nine on the second: 30 bits, too few for
    // the start digit, one letter, the terminator and the check digit.
    const ToolRun result = run({QStringLiteral("capacity")},
                               "A fox ran off and hid in barns.  \r\n  Then all the hens came out to eat some grain.");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "30 bits, room for 0 characters of plain letters\nno room for a protected message\n");
}

TEST_F(CliTest, WarnsOfCharactersItCannotCarry) {
    const ToolRun result =
        run({QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Tab\there \u4E2D")}, kProse);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.err.contains("U+0009")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("'\xE4\xB8\xAD' (U+4E2D)")) << result.err.toStdString();
    EXPECT_EQ(run({QStringLiteral("view")}, result.out).out, "Tabhere\n");
}

TEST_F(CliTest, ReadsTheMessageFromStandardInputBesideAnInputFile) {
    const QString cover = write(QStringLiteral("cover.txt"), kProse);
    const ToolRun added = run({QStringLiteral("add"), cover}, "From a pipe\n");
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(run({QStringLiteral("view")}, added.out).out, "From a pipe\n");
}

TEST_F(CliTest, WritesTheInputFileItselfSafely) {
    const QString cover = write(QStringLiteral("cover.txt"), kProse);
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
    write(QStringLiteral("plain.txt"), kProse);
    write(QStringLiteral("tab.txt"), "One\ttwo");
    write(QStringLiteral("huge.txt"), QByteArray(1024 * 1024 + 1, 'a'));
    write(QStringLiteral("full.txt"), "\xEF\xBB\xBF" + QByteArray(1024 * 1024, 'a') + "\r\n");
    write(QStringLiteral("utf16.txt"), QByteArray("H\0i\0 \0t\0h\0e\0r\0e\0", 16));
    const QByteArray before = "an existing file\n";
    const QString output = write(QStringLiteral("out.txt"), before);

    const ToolRun result = run(GetParam().arguments, GetParam().input);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(result.err).contains(QLatin1String(GetParam().error))) << result.err.toStdString();
    EXPECT_EQ(read(output), before);
    EXPECT_EQ(files().size(), 8);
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
        FailureCase{"NothingToRepair",
                    args({"repair", "-o", "out.txt", "plain.txt"}),
                    {},
                    1,
                    "does not appear to contain a hidden message"},
        // A message without room for the check that would prove a repair.
        FailureCase{"DamagedBeyondRepair", args({"repair", "-o", "out.txt"}), wordsWithGaps(doubled("01200120003")), 4,
                    "The message is damaged: it failed its check."},
        FailureCase{"TooShort", args({"view"}), "Two words", 1, "not long enough to conceal"},
        FailureCase{"DoesNotFit",
                    args({"add", "-m", "Hello", "-o", "out.txt", "short.txt"}),
                    {},
                    3,
                    "needs 80 bits, the text holds 12"},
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
        FailureCase{"MessageTooLongThroughAPipe", args({"add", "-o", "out.txt", "plain.txt"}),
                    QByteArray(1024 * 1024 + 1, 'a'), 2, "longer than 1048576 bytes"},
        FailureCase{"MessageAtTheLimitCountsNeitherMarkNorLineBreak",
                    args({"add", "--message-file", "full.txt", "-o", "out.txt", "plain.txt"}),
                    {},
                    3,
                    "the message does not fit"},
        FailureCase{"CoverWithNulBytes",
                    args({"add", "-m", "Hi", "-o", "out.txt", "utf16.txt"}),
                    {},
                    2,
                    "utf16.txt: not a text file (NUL byte at offset 1)"},
        FailureCase{"MessageWithNulBytes",
                    args({"add", "--message-file", "utf16.txt", "-o", "out.txt", "plain.txt"}),
                    {},
                    2,
                    "utf16.txt: not a text file (NUL byte at offset 1)"},
        FailureCase{"NulBytesOnStandardInput", args({"view"}), QByteArray("One  two\0", 9), 2,
                    "standard input: not a text file (NUL byte at offset 8)"},
        FailureCase{
            "EmptyMessage", args({"add", "-m", "  ", "-o", "out.txt", "plain.txt"}), {}, 2, "the message is empty"},
        FailureCase{
            "EmptyMessageOnStandardInput", args({"add", "-o", "out.txt", "plain.txt"}), {}, 2, "the message is empty"},
        FailureCase{
            "OutputBelowAFile", args({"remove", "-o", "plain.txt/out.txt", "plain.txt"}), {}, 2, "plain.txt/out.txt"},
        FailureCase{"MessageAndCoverBothOnStandardInput", args({"add", "-o", "out.txt"}), kProse, 2,
                    "INPUT must be a file"},
        FailureCase{
            "TwoMessages", args({"add", "-m", "Hi", "--message-file", "tab.txt", "plain.txt"}), {}, 2, "not both"},
        FailureCase{"RepeatedMessage",
                    args({"add", "-m", "one", "-m", "two", "-o", "out.txt", "plain.txt"}),
                    {},
                    2,
                    "-m (--message) is given more than once"},
        FailureCase{"RepeatedOutput",
                    args({"remove", "-o", "a.txt", "--output", "b.txt", "plain.txt"}),
                    {},
                    2,
                    "-o (--output) is given more than once"},
        FailureCase{"RepeatedPassphraseFile",
                    args({"view", "--passphrase-file", "tab.txt", "--passphrase-file", "short.txt", "plain.txt"}),
                    {},
                    2,
                    "--passphrase-file is given more than once"},
        FailureCase{"UnknownCommand", args({"hide"}), {}, 2, "unknown command 'hide'"},
        FailureCase{"UnknownOption", args({"view", "--fast"}), {}, 2, "Unknown option 'fast'"},
        FailureCase{"NoCommand", args({}), {}, 2, "no command given"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two-letter words: every gap offered, so the room grows by four bits with every two words.
QByteArray twoLetterWords(int count) {
    QByteArray text = "ab";
    for (int i = 1; i < count; ++i)
        text += " ab";
    return text + "\n";
}

// add accepts a message only when it reads back whole: the terminator and the check digit must fit as well, so
// a last symbol is never cut off and the check digit never falls on a filler digit.
TEST_F(CliTest, AcceptsOnlyMessagesThatReadBackWhole) {
    for (const auto& [words, message] : {std::pair{61, "Meet at 7"}, std::pair{10, "a"}}) {
        const ToolRun refused =
            run({QStringLiteral("add"), QStringLiteral("-m"), QString::fromUtf8(message)}, twoLetterWords(words));
        EXPECT_EQ(refused.status, 3) << message;
        EXPECT_TRUE(refused.out.isEmpty()) << message;
        EXPECT_TRUE(refused.err.contains("the message does not fit: it needs")) << refused.err.toStdString();
    }
    // Every prefix of a message in one cover: refused, or read back exactly.
    const QByteArray cover = twoLetterWords(61);
    const QString message = QStringLiteral("Meet at 7, by the mill!");
    int accepted = 0;
    for (qsizetype length = 1; length <= message.size(); ++length) {
        const QString prefix = message.left(length);
        const ToolRun added = run({QStringLiteral("add"), QStringLiteral("-m"), prefix}, cover);
        if (added.status == 3)
            continue;
        ASSERT_EQ(added.status, 0) << prefix.toStdString() << added.err.toStdString();
        ++accepted;
        const ToolRun viewed = run({QStringLiteral("view")}, added.out);
        EXPECT_EQ(viewed.status, 0) << prefix.toStdString() << viewed.err.toStdString();
        EXPECT_EQ(viewed.out, prefix.trimmed().toUtf8() + "\n");
    }
    EXPECT_GT(accepted, 3);
}

// capacity promises N plain letters: N of them are hidden and read back, one more is refused.
TEST_F(CliTest, CapacityPromisesOnlyWhatReadsBack) {
    for (const int words : {12, 61, 62, 63, 64, 200}) {
        const QByteArray cover = twoLetterWords(words);
        const ToolRun capacity = run({QStringLiteral("capacity")}, cover);
        ASSERT_EQ(capacity.status, 0);
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("room for (\\d+) characters")).match(QString::fromUtf8(capacity.out));
        ASSERT_TRUE(match.hasMatch()) << capacity.out.toStdString();
        const int letters = match.captured(1).toInt();
        if (letters > 0) {
            const ToolRun added = run({QStringLiteral("add"), QStringLiteral("-m"), QString(letters, u'x')}, cover);
            ASSERT_EQ(added.status, 0) << words << added.err.toStdString();
            EXPECT_EQ(run({QStringLiteral("view")}, added.out).out, QByteArray(letters, 'x') + "\n") << words;
        }
        EXPECT_EQ(run({QStringLiteral("add"), QStringLiteral("-m"), QString(letters + 1, u'x')}, cover).status, 3)
            << words;
    }
}

// info counts a message's whole block, the room it takes from the text.
TEST_F(CliTest, InfoCountsTheWholeMessageBlock) {
    const ToolRun info = run({QStringLiteral("info"), QStringLiteral("--json")}, add(kProse, QStringLiteral("ab")));
    ASSERT_EQ(info.status, 0) << info.err.toStdString();
    // Start digit, two letters of three digits, terminator of three digits and the check digit.
    EXPECT_EQ(QJsonDocument::fromJson(info.out).object()[QStringLiteral("messageBits")].toInt(), 4 * (1 + 6 + 3 + 1));
}

// A writer that pauses between its writes: the tool reads to the end of its input, message and cover alike.
TEST_F(CliTest, ReadsStandardInputToItsEnd) {
    const QString cover = write(QStringLiteral("cover.txt"), kProse + kProse + kProse);
    const ToolRun added = runWith({QStringLiteral("add"), QStringLiteral("-o"), QStringLiteral("hidden.txt"), cover},
                                  {"first part ", "second part"});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    const QByteArray hidden = read(dir_.filePath(QStringLiteral("hidden.txt")));
    EXPECT_EQ(run({QStringLiteral("view")}, hidden).out, "first part second part\n");

    const ToolRun viewed = runWith({QStringLiteral("view")}, {hidden.left(100), hidden.mid(100, 100), hidden.mid(200)});
    EXPECT_EQ(viewed.status, 0) << viewed.err.toStdString();
    EXPECT_EQ(viewed.out, "first part second part\n");

    const QByteArray tooLong(1024 * 1024 + 1, 'a');
    const ToolRun refused = runWith({QStringLiteral("add"), QStringLiteral("-o"), QStringLiteral("out.txt"), cover},
                                    {tooLong.left(1000), tooLong.mid(1000)});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.err.contains("longer than 1048576 bytes")) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("out.txt"))));
}

// The text streams through: a fault found late in it ends the run after part of the text went to standard output,
// with the offset of the fault; -o is left as it was. add writes nothing before it knows that the message fits,
// so a fault within the text it holds until then leaves standard output empty.
TEST_F(CliTest, StopsAtALateFaultAfterStreamingWhatCameBefore) {
    QByteArray text;
    while (text.size() < 3 * 1024 * 1024)
        text += kProse;
    const qsizetype badOffset = text.size();
    const QString cover = write(QStringLiteral("cover.txt"), text + "\xC3\x28 and more\n");
    const QString offsetText = QStringLiteral("at byte offset %1").arg(badOffset);

    for (const char* command : {"remove", "add"}) {
        QStringList arguments{QString::fromUtf8(command)};
        if (arguments.first() == QStringLiteral("add"))
            arguments << QStringLiteral("-m") << QStringLiteral("Hi");
        const ToolRun streamed = run(arguments + QStringList{cover});
        EXPECT_EQ(streamed.status, 2) << command;
        EXPECT_TRUE(QString::fromUtf8(streamed.err).contains(offsetText)) << command << streamed.err.toStdString();
        EXPECT_GT(streamed.out.size(), 0) << command;
        if (arguments.first() == QStringLiteral("remove")) {
            EXPECT_TRUE(remove(text).startsWith(streamed.out)) << "what came before the fault, rewritten";
        }

        const QString output = write(QStringLiteral("out.txt"), "old\n");
        const ToolRun toFile = run(arguments + QStringList{QStringLiteral("-o"), output, cover});
        EXPECT_EQ(toFile.status, 2) << command;
        EXPECT_EQ(read(output), "old\n") << command;
        EXPECT_EQ(files().size(), 2) << command;
    }

    const QString early = write(QStringLiteral("early.txt"), "Two words \xC3\x28\n" + text);
    const ToolRun held = run({QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Hi"), early});
    EXPECT_EQ(held.status, 2);
    EXPECT_TRUE(held.out.isEmpty());
    EXPECT_TRUE(held.err.contains("at byte offset 10")) << held.err.toStdString();
}

// Every command on an empty input ends with its status and a clean run (the sanitizer build checks the latter).
struct EmptyCase {
    const char* name;
    QStringList arguments;
    int status;
};

void PrintTo(const EmptyCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class EmptyInputTest : public CliTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyInputTest, EndsWithItsStatus) {
    write(QStringLiteral("empty.txt"), {});
    const ToolRun result = run(GetParam().arguments);
    EXPECT_EQ(result.status, GetParam().status) << result.err.toStdString();
    EXPECT_EQ(run(GetParam().arguments.mid(0, GetParam().arguments.size() - 1)).status, GetParam().status)
        << "from standard input";
}

INSTANTIATE_TEST_SUITE_P(Commands, EmptyInputTest,
                         ::testing::Values(EmptyCase{"Add", args({"add", "-m", "Hi", "empty.txt"}), 3},
                                           EmptyCase{"View", args({"view", "empty.txt"}), 1},
                                           EmptyCase{"Info", args({"info", "empty.txt"}), 1},
                                           EmptyCase{"InfoJson", args({"info", "--json", "empty.txt"}), 1},
                                           EmptyCase{"Remove", args({"remove", "empty.txt"}), 0},
                                           EmptyCase{"Capacity", args({"capacity", "empty.txt"}), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, RefusesAMessageArgumentThatIsNotUtf8) {
    write(QStringLiteral("cover.txt"), kProse);
    const ToolRun result = runShell(QStringLiteral("\"$TOOL\" add -o out.txt -m \"$(printf 'caf\\351')\" cover.txt"));
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.contains("not valid UTF-8")) << result.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("out.txt"))));
}

// -o into a FIFO or a device writes into the node and leaves it a node.
TEST_F(CliTest, WritesIntoSpecialFilesWithoutReplacingThem) {
    const QString fifo = dir_.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(qPrintable(fifo), 0600), 0);
    // Held open for reading without waiting, so that the tool's open for writing does not block.
    const int reader = ::open(qPrintable(fifo), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const QString cover = write(QStringLiteral("cover.txt"), kProse);
    const ToolRun added = run({QStringLiteral("remove"), QStringLiteral("-o"), fifo, cover});
    EXPECT_EQ(added.status, 0) << added.err.toStdString();
    QByteArray received(kProse.size() + 1, '\0');
    EXPECT_EQ(::read(reader, received.data(), std::size_t(received.size())), kProse.size());
    ::close(reader);
    struct stat status {};
    ASSERT_EQ(::stat(qPrintable(fifo), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));

    // A node with the numbers of the null device, made here; some folders do not allow device nodes.
    const QString device = dir_.filePath(QStringLiteral("device"));
    if (::mknod(qPrintable(device), S_IFCHR | 0600, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    const int probe = ::open(qPrintable(device), O_WRONLY);
    if (probe < 0)
        GTEST_SKIP() << "cannot open a device node here: " << std::strerror(errno);
    ::close(probe);
    const ToolRun toDevice = run({QStringLiteral("remove"), QStringLiteral("-o"), device, cover});
    EXPECT_EQ(toDevice.status, 0) << toDevice.err.toStdString();
    ASSERT_EQ(::stat(qPrintable(device), &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_EQ(files().size(), 3);
}

// -o /dev/stdout writes into what the shell opened, in the shell's mode: here appending.
TEST_F(CliTest, WritesIntoAnOpenDescriptorInItsMode) {
    write(QStringLiteral("log.txt"), "before\n");
    write(QStringLiteral("cover.txt"), "One  two\n");
    const ToolRun result = runShell(QStringLiteral("\"$TOOL\" remove -o /dev/stdout cover.txt >> log.txt && "
                                                   "\"$TOOL\" remove -o /dev/fd/3 cover.txt 3>> log.txt"));
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(read(dir_.filePath(QStringLiteral("log.txt"))), "before\nOne two\nOne two\n");
    EXPECT_EQ(files(), (QStringList{QStringLiteral("cover.txt"), QStringLiteral("log.txt")}));
}

// Replacing a file keeps its permission bits, and its owner and group where the user may give them (root may);
// a read-only file is refused unless the user is root, who may write it anyway.
TEST_F(CliTest, KeepsTheReplacedFilesPermissions) {
    const QString cover = write(QStringLiteral("cover.txt"), kProse);
    const QString shared = write(QStringLiteral("shared.txt"), "old\n");
    const bool root = ::geteuid() == 0;
    constexpr uid_t kOtherOwner = 4321;
    constexpr gid_t kOtherGroup = 8765;
    if (root) {
        ASSERT_EQ(::chown(qPrintable(shared), kOtherOwner, kOtherGroup), 0);
    }
    ASSERT_EQ(::chmod(qPrintable(shared), 02640), 0);
    const ToolRun added =
        run({QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Hi"), QStringLiteral("-o"), shared, cover});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    struct stat status {};
    ASSERT_EQ(::stat(qPrintable(shared), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 02640u);
    if (root) {
        EXPECT_EQ(status.st_uid, kOtherOwner);
        EXPECT_EQ(status.st_gid, kOtherGroup);
    }

    const QString locked = write(QStringLiteral("locked.txt"), "old\n");
    ASSERT_EQ(::chmod(qPrintable(locked), 0444), 0);
    const ToolRun toLocked =
        run({QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Hi"), QStringLiteral("-o"), locked, cover});
    ASSERT_EQ(::stat(qPrintable(locked), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0444u);
    if (root) {
        EXPECT_EQ(toLocked.status, 0) << toLocked.err.toStdString();
        EXPECT_EQ(run({QStringLiteral("view"), locked}).out, "Hi\n");
    } else {
        EXPECT_EQ(toLocked.status, 2);
        EXPECT_TRUE(toLocked.err.contains("locked.txt: the file is read-only")) << toLocked.err.toStdString();
        EXPECT_EQ(read(locked), "old\n");
    }
    EXPECT_EQ(files().size(), 3);
}

// A write that fails says why, with the system's own words, and leaves the target and the folder as they were.
// A limit on file size stands in for a full disk: both fail the write with the cause in errno.
TEST_F(CliTest, SaysWhyAWriteFailed) {
    const QString cover = write(QStringLiteral("cover.txt"), kProse);
    const QString output = write(QStringLiteral("out.txt"), "old\n");
    const ToolRun result = runWith({QStringLiteral("remove"), QStringLiteral("-o"), output, cover}, {}, [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.contains(std::strerror(EFBIG))) << result.err.toStdString();
    EXPECT_FALSE(result.err.contains("canceled")) << result.err.toStdString();
    EXPECT_EQ(read(output), "old\n");
    EXPECT_EQ(files().size(), 2);
}

// Stopped while it reads its input, the tool leaves no temporary file beside the target.
class SignalTest : public CliTest, public ::testing::WithParamInterface<int> {};

TEST_P(SignalTest, LeavesNoTemporaryFileBehind) {
    const QString fifo = dir_.filePath(QStringLiteral("input"));
    ASSERT_EQ(mkfifo(qPrintable(fifo), 0600), 0);
    QProcess process;
    process.setWorkingDirectory(dir_.path());
    // A signal that dumps core leaves no core file in the folder either.
    process.setChildProcessModifier([] {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
    });
    process.start(QStringLiteral(HUSHLATTICE_CLI),
                  {QStringLiteral("remove"), QStringLiteral("-o"), QStringLiteral("out.txt"), fifo});
    ASSERT_TRUE(process.waitForStarted());
    // Holding the FIFO open without writing keeps the tool reading.
    const int writer = ::open(qPrintable(fifo), O_WRONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "One  two", 8), 8);
    for (int i = 0; i < 100 && files().size() < 2; ++i)
        QThread::msleep(50);
    EXPECT_EQ(files().size(), 2) << "the tool holds a temporary file while it reads";
    ::kill(pid_t(process.processId()), GetParam());
    EXPECT_TRUE(process.waitForFinished(20000));
    ::close(writer);
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(files(), QStringList{QStringLiteral("input")});
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM,
                                           SIGXCPU, SIGRTMIN),
                         [](const auto& info) {
                             return info.param == SIGRTMIN ? std::string("RTMIN")
                                                           : std::string(sigabbrev_np(info.param));
                         });

// Under a limit on memory that a text held whole would break, add counts a long text without room to its end and
// refuses it with its own status, from a file and from a pipe, and leaves the target as it was; the commands that
// stream the same text run within the limit too.
TEST_F(CliTest, RefusesALongTextWithoutRoomWithinALimitOnMemory) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
    const QByteArray line = QByteArray(1023, 'x') + '\n';
    QByteArray text;
    while (text.size() < 64 * 1024 * 1024)
        text += line;
    const QString cover = write(QStringLiteral("cover.txt"), text);
    const QString output = write(QStringLiteral("out.txt"), "old\n");
    const auto limited = [this](QStringList arguments, const QByteArray& input = {}) {
        return runWith(arguments, {input}, [] {
            // Room for the program and its blocks, but not for the whole text besides.
            const rlimit limit{96 * 1024 * 1024, 96 * 1024 * 1024};
            ::setrlimit(RLIMIT_AS, &limit);
        });
    };
    const QStringList add{QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Hi"), QStringLiteral("-o"),
                          output};
    for (const ToolRun& added : {limited(add + QStringList{cover}), limited(add, text)}) {
        EXPECT_EQ(added.status, 3) << added.err.toStdString();
        EXPECT_TRUE(added.err.contains("the message does not fit")) << added.err.toStdString();
        EXPECT_EQ(read(output), "old\n");
        EXPECT_EQ(files().size(), 2);
    }

    EXPECT_TRUE(limited({QStringLiteral("capacity"), cover}).out.startsWith("0 bits, room for 0 characters"));
    EXPECT_EQ(limited({QStringLiteral("view"), cover}).status, 1);
    const ToolRun removed = limited({QStringLiteral("remove"), QStringLiteral("-o"), output, cover});
    EXPECT_EQ(removed.status, 0) << removed.err.toStdString();
    EXPECT_EQ(read(output), text);
}

// A link given as -o is followed, to a file that does not exist yet too: the link stays, and its target is made.
TEST_F(CliTest, MakesTheTargetOfADanglingLink) {
    const QString cover = write(QStringLiteral("cover.txt"), "One  two   three\n");
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("sub")));
    ASSERT_EQ(::symlink("sub/made.txt", qPrintable(dir_.filePath(QStringLiteral("link.txt")))), 0);
    ASSERT_EQ(::symlink("link.txt", qPrintable(dir_.filePath(QStringLiteral("chain.txt")))), 0);
    for (const char* name : {"link.txt", "chain.txt"}) {
        const ToolRun result = run({QStringLiteral("remove"), QStringLiteral("-o"), QString::fromUtf8(name), cover});
        EXPECT_EQ(result.status, 0) << name << result.err.toStdString();
        EXPECT_TRUE(QFileInfo(dir_.filePath(QString::fromUtf8(name))).isSymLink()) << name;
        EXPECT_EQ(read(dir_.filePath(QStringLiteral("sub/made.txt"))), "One two three\n") << name;
        ASSERT_TRUE(QFile::remove(dir_.filePath(QStringLiteral("sub/made.txt"))));
    }
    EXPECT_EQ(QDir(dir_.filePath(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Every name the folder allows is a target, the longest too: the temporary file's name stays within the limit.
TEST_F(CliTest, WritesToTheLongestNamesTheFolderAllows) {
    const QString cover = write(QStringLiteral("cover.txt"), "One  two   three\n");
    const QString accented = QString(127, u'\u00e9'); // 254 bytes
    for (const QString& name : {QString(248, u'n'), QString(255, u'n'), accented, accented + u'x'}) {
        const ToolRun result = run({QStringLiteral("remove"), QStringLiteral("-o"), name, cover});
        EXPECT_EQ(result.status, 0) << name.size() << result.err.toStdString();
        EXPECT_EQ(read(dir_.filePath(name)), "One two three\n") << name.size();
        EXPECT_EQ(files().size(), 2) << name.size();
        QFile::remove(dir_.filePath(name));
    }
}

// A UTF-8 sequence that the input cuts off at its very end never reaches the output: what comes before it does,
// and the run ends with the sequence's offset.
TEST_F(CliTest, HoldsBackASequenceCutOffAtTheEnd) {
    QByteArray longText;
    while (longText.size() < 600 * 1024)
        longText += kProse;
    for (const QByteArray& text : {QByteArray("One  two"), longText}) {
        for (const QByteArray& cut : {QByteArray("\xC3"), QByteArray("\xE2\x82"), QByteArray("\xF0\x9F\x98")}) {
            const QByteArray expected = remove(text);
            const ToolRun fromPipe = runWith({QStringLiteral("remove")}, {text + cut.left(1), cut.mid(1)});
            const ToolRun fromFile = run({QStringLiteral("remove"), write(QStringLiteral("cut.txt"), text + cut)});
            for (const ToolRun& result : {fromPipe, fromFile}) {
                EXPECT_EQ(result.status, 2) << cut.size();
                EXPECT_TRUE(result.err.contains(QStringLiteral("at byte offset %1").arg(text.size()).toUtf8()))
                    << result.err.toStdString();
                EXPECT_FALSE(result.out.contains(cut.left(1))) << cut.size();
                EXPECT_TRUE(expected.startsWith(result.out)) << cut.size();
            }
        }
    }
}

// capacity says where the message limit caps the room of a long text, and keeps its first line's form below it.
TEST_F(CliTest, CapacitySaysWhereTheMessageLimitCapsIt) {
    const ToolRun small = run({QStringLiteral("capacity")}, twoLetterWords(200));
    EXPECT_FALSE(small.out.contains("limit")) << small.out.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+ bits, room for \\d+ characters of plain letters\\n"))
                    .match(QString::fromUtf8(small.out))
                    .hasMatch())
        << small.out.toStdString();
    // Room for far more than 1 MiB of letters.
    const ToolRun large = run({QStringLiteral("capacity")}, twoLetterWords(12 * 1024 * 1024));
    EXPECT_EQ(large.status, 0);
    const QStringList lines = QString::fromUtf8(large.out).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << large.out.toStdString();
    for (const QString& line : lines.first(2))
        EXPECT_TRUE(line.endsWith(QStringLiteral("(the message limit of 1 MiB caps it at 1048576)")))
            << line.toStdString();
}

// A long run of units up to the space, held while the tool cannot yet tell whether text follows, comes back byte
// for byte: as a length when it is one unit over and over, from a temporary file otherwise.
struct HeldRunCase {
    const char* name;
    QByteArray run; // repeated to a few MiB
    QByteArray after;
};

void PrintTo(const HeldRunCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class HeldRunTest : public CliTest, public ::testing::WithParamInterface<HeldRunCase> {};

TEST_P(HeldRunTest, ComesBackByteForByte) {
    QByteArray text = kProse;
    while (text.size() < 3 * 1024 * 1024)
        text += GetParam().run;
    text += GetParam().after;
    const QString file = write(QStringLiteral("text.txt"), text);
    EXPECT_EQ(run({QStringLiteral("remove"), file}).out, text) << "from a file";
    EXPECT_EQ(remove(text), text) << "through a pipe";
    const QByteArray hidden = add(text, QStringLiteral("Meet at nine"));
    EXPECT_EQ(remove(hidden), text);
    EXPECT_EQ(run({QStringLiteral("view")}, hidden).out, "Meet at nine\n");
}

INSTANTIATE_TEST_SUITE_P(
    HeldRuns, HeldRunTest,
    ::testing::Values(
        HeldRunCase{"LineFeeds", "\n", "word\n"}, HeldRunCase{"TrailingLineFeeds", "\n", ""},
        HeldRunCase{"TrailingSpaces", " ", ""}, HeldRunCase{"CrLf", "\r\n", "word\r\n"},
        HeldRunCase{"LinesOfSpaces", "    \n", "word\n"}, HeldRunCase{"SpaceAndReturn", " \r", "word\n"},
        HeldRunCase{"LongAndShortRuns", QByteArray(100, '\n') + " \t " + QByteArray(70, ' ') + "\r\n", "word\n"},
        HeldRunCase{"TrailingLongAndShortRuns", QByteArray(100, '\n') + "\f\v" + QByteArray(64, ' '), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// What a pipe delivers before add knows that the message fits is kept beyond a few MiB in a temporary file under
// $TMPDIR that has no name from the start, so nothing is left there on any way out; a folder that cannot take it
// is named in the error.
TEST_F(CliTest, KeepsWhatAPipeDeliversInAnUnnamedTemporaryFile) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("tmp")));
    const QString fifo = dir_.filePath(QStringLiteral("input"));
    ASSERT_EQ(::mkfifo(qPrintable(fifo), 0600), 0);
    const auto start = [&](QProcess& process, const QString& temporaryFolder) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temporaryFolder);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir_.path());
        process.start(QStringLiteral(HUSHLATTICE_CLI),
                      {QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Hi"), QStringLiteral("-o"),
                       QStringLiteral("out.txt"), fifo});
        EXPECT_TRUE(process.waitForStarted());
    };
    const QByteArray noRoom(6 * 1024 * 1024, 'x');
    // The files that the tool holds open in the folder, by the names they had.
    const auto heldIn = [](const QProcess& process, const QString& folder) {
        QStringList held;
        std::error_code error;
        for (const auto& descriptor :
             std::filesystem::directory_iterator("/proc/" + std::to_string(process.processId()) + "/fd", error)) {
            const QString path = QString::fromStdString(std::filesystem::read_symlink(descriptor.path(), error));
            if (path.startsWith(folder + QLatin1Char('/')))
                held.append(path);
        }
        return held;
    };

    const QString folder = QDir(dir_.filePath(QStringLiteral("tmp"))).canonicalPath();
    QProcess process;
    start(process, folder);
    const int writer = ::open(qPrintable(fifo), O_WRONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, noRoom.constData(), std::size_t(noRoom.size())), noRoom.size());
    QStringList held;
    for (int i = 0; i < 100 && held.isEmpty(); ++i, QThread::msleep(50))
        held = heldIn(process, folder);
    ASSERT_EQ(held.size(), 1) << "the tool keeps the text it read in a file of its own";
    EXPECT_TRUE(held.first().endsWith(QStringLiteral(" (deleted)"))) << held.first().toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    ::close(writer);
    const ToolRun refused = finishedRun(process);
    EXPECT_EQ(refused.status, 3) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("out.txt"))));

    QProcess missing;
    start(missing, dir_.filePath(QStringLiteral("missing")));
    const int missingWriter = ::open(qPrintable(fifo), O_WRONLY);
    ASSERT_GE(missingWriter, 0);
    // The tool stops reading when it fails: the rest of the write fails too, which must not end this process.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    [[maybe_unused]] const ssize_t written = ::write(missingWriter, noRoom.constData(), std::size_t(noRoom.size()));
    std::signal(SIGPIPE, previous);
    ::close(missingWriter);
    const ToolRun failed = finishedRun(missing);
    EXPECT_EQ(failed.status, 2);
    EXPECT_TRUE(failed.err.contains("cannot create a temporary file in " +
                                    QFile::encodeName(dir_.filePath(QStringLiteral("missing")))))
        << failed.err.toStdString();
    EXPECT_EQ(files(), QStringList{QStringLiteral("input")});
}

// Peak memory does not grow with the input: a command on a long text of each kind that once was held whole stays
// within 32 MiB. Such a text ends in, or holds, a long run of units up to the space, or has no room before its end,
// or hides a stream longer than a reading keeps.
struct LongInput {
    const char* name;
    QByteArray head;                     // what begins the text
    QByteArray run;                      // repeated to the length of the text
    QByteArray after;                    // what ends the text
    qsizetype length = 32 * 1024 * 1024; // of the long text
};

struct MemoryCommand {
    const char* name;
    QStringList arguments; // the text follows, as a file or through a pipe
    bool throughPipe;
};

class MemoryTest : public CliTest, public ::testing::WithParamInterface<std::tuple<LongInput, MemoryCommand>> {
protected:
    // The largest peak memory of the processes started so far, in KiB: ctest runs each test in a process of its
    // own. A child's count begins with the image of this process that it was forked from, so this process never
    // holds the long text.
    static long peakKiB() {
        rusage usage{};
        ::getrusage(RUSAGE_CHILDREN, &usage);
        return usage.ru_maxrss;
    }

    // Runs the command on a text of input.head, then runs of input.run up to the given size, then input.after.
    void runOn(qsizetype size) const {
        const LongInput& input = std::get<0>(GetParam());
        QFile file(dir_.filePath(QStringLiteral("text")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(input.head);
        const QByteArray piece = input.run.repeated(64 * 1024 / input.run.size() + 1);
        for (qsizetype written = input.head.size(); written < size; written += piece.size())
            file.write(piece);
        file.write(input.after);
        file.close();
        const MemoryCommand& command = std::get<1>(GetParam());
        const ToolRun result =
            command.throughPipe
                ? runShell(QStringLiteral("cat text | \"$TOOL\" %1").arg(command.arguments.join(QLatin1Char(' '))))
                : run(command.arguments + QStringList{QStringLiteral("text")});
        EXPECT_NE(result.status, -1) << result.err.toStdString();
        EXPECT_NE(result.status, 2) << result.err.toStdString();
    }
};

TEST_P(MemoryTest, StaysWithinItsLimit) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer's shadow memory grows with what the tool touches";
    write(QStringLiteral("key"), "tango delta\n");
    runOn(0);
    const long shortPeak = peakKiB();
    runOn(std::get<0>(GetParam()).length);
    // The limit is 32 MiB, or, where that is more, what the short text takes with 1 MiB to spare: a
    // passphrase's key derivation takes 64 MiB of its own.
    EXPECT_LE(peakKiB(), std::max(shortPeak + 1024, 32L * 1024)) << "short text: " << shortPeak << " KiB";
}

const QByteArray kBase64Line = QByteArray(3 * 1024, 'x').toBase64();

INSTANTIATE_TEST_SUITE_P(
    Inputs, MemoryTest,
    ::testing::Combine(
        ::testing::Values(LongInput{"LineFeeds", kProse, "\n", "word\n"}, LongInput{"CrLf", kProse, "\r\n", "word\r\n"},
                          LongInput{"LinesOfSpaces", kProse, "    \n", "word\n"},
                          LongInput{"SpaceAndReturn", kProse, " \r", "word\n"},
                          LongInput{"TrailingLineFeeds", kProse, "\n", ""}, LongInput{"NoGap", {}, kBase64Line, ""},
                          LongInput{"RoomOnlyAtTheEnd", {}, kBase64Line, "\n" + kProse},
                          // A message block begun and never ended: the digit 1 in every gap after the start digit,
                          // more stream digits than a reading keeps, in a text made to deceive.
                          LongInput{"LongestStream", "a a a", "  a", "", 56 * 1024 * 1024}),
        ::testing::Values(MemoryCommand{"Add", args({"add", "-m", "Hi"}), false},
                          MemoryCommand{"AddFromAPipe", args({"add", "-m", "Hi"}), true},
                          MemoryCommand{"AddProtected", args({"add", "-m", "Hi", "--passphrase-file", "key"}), false},
                          MemoryCommand{"View", args({"view"}), false},
                          MemoryCommand{"ViewFromAPipe", args({"view"}), true},
                          MemoryCommand{"Info", args({"info", "--json"}), false},
                          MemoryCommand{"Capacity", args({"capacity"}), false},
                          MemoryCommand{"Remove", args({"remove", "-o", "out.txt"}), false},
                          MemoryCommand{"RemoveFromAPipe", args({"remove", "-o", "out.txt"}), true})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

// A long run of a repeating pattern of line breaks and spaces at a text's end, or before its last words, takes no
// temporary space: here $TMPDIR names a file, so any temporary file fails. A reading holds no byte of an edge
// whatever it holds; add and remove hold a repeating run as counts and give it back byte for byte.
struct EdgeCase {
    const char* name;
    QByteArray run; // repeated to a few MiB
    QByteArray after;
    bool repeats; // whether the run is one pattern over and over
};

void PrintTo(const EdgeCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class EdgeTest : public CliTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTest, TakesNoTemporarySpace) {
    QByteArray text = kProse;
    std::uint32_t state = 1;
    while (text.size() < 4 * 1024 * 1024) {
        if (GetParam().repeats) {
            text += GetParam().run;
        } else {
            // Units up to the space in an order that never repeats.
            state = state * 1103515245 + 12345;
            text += GetParam().run[qsizetype(state >> 16) % GetParam().run.size()];
        }
    }
    text += GetParam().after;
    const QByteArray hidden = add(text, QStringLiteral("Meet at nine"));
    const QString file = write(QStringLiteral("hidden.txt"), hidden);
    environment_.insert(QStringLiteral("TMPDIR"), write(QStringLiteral("not-a-folder"), {}));
    for (const QString& input : {file, QStringLiteral("-")}) {
        const QByteArray piped = input == file ? QByteArray() : hidden;
        const ToolRun viewed = run({QStringLiteral("view"), input}, piped);
        EXPECT_EQ(viewed.status, 0) << viewed.err.toStdString();
        EXPECT_EQ(viewed.out, "Meet at nine\n");
        const ToolRun info = run({QStringLiteral("info"), QStringLiteral("--json"), input}, piped);
        EXPECT_EQ(info.status, 0) << info.err.toStdString();
        const ToolRun capacity = run({QStringLiteral("capacity"), input}, piped);
        EXPECT_EQ(capacity.status, 0) << capacity.err.toStdString();
        EXPECT_TRUE(capacity.out.contains(" bits, room for ")) << capacity.out.toStdString();
    }
    if (!GetParam().repeats)
        return;
    // Writing: the cover text itself, whose edge repeats; the gaps that add widens within it need not.
    const QString cover = write(QStringLiteral("cover.txt"), text);
    const ToolRun removed = run({QStringLiteral("remove"), cover});
    EXPECT_EQ(removed.status, 0) << removed.err.toStdString();
    EXPECT_TRUE(removed.out == text) << "remove changed the text";
    const ToolRun added = run({QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Hi"), cover});
    EXPECT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(run({QStringLiteral("view")}, added.out).out, "Hi\n");
    // Where add widened gaps within the run, taking them out again may need a temporary file.
    environment_ = QProcessEnvironment::systemEnvironment();
    EXPECT_TRUE(remove(added.out) == text) << "add changed more than the gaps";
}

INSTANTIATE_TEST_SUITE_P(Edges, EdgeTest,
                         ::testing::Values(EdgeCase{"CrLf", "\r\n", "", true},
                                           EdgeCase{"CrLfBeforeWords", "\r\n", "word\r\n", true},
                                           EdgeCase{"SpaceAndReturn", " \r", "", true},
                                           EdgeCase{"SpaceAndReturnBeforeWords", " \r", "word\n", true},
                                           EdgeCase{"SpaceAndLineFeed", " \n", "", true},
                                           EdgeCase{"LinesOfSpacesBeforeWords", "  \r\n \n", "word\n", true},
                                           EdgeCase{"Unordered", " \t\r\n", "", false},
                                           EdgeCase{"UnorderedBeforeWords", " \t\r\n", "word\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The gaps of a trailing edge (spaces between lone CRs) are no room: a message fits only in what text follows
// them, however a reading takes the edge.
TEST_F(CliTest, CountsNoRoomInATrailingEdge) {
    const QByteArray edge = QByteArray(" \r").repeated(1000);
    const QString ending = write(QStringLiteral("ending.txt"), "One two\n" + edge);
    const QString followed = write(QStringLiteral("followed.txt"), "One two\n" + edge + "x\n");
    EXPECT_EQ(run({QStringLiteral("capacity"), ending}).out.split(' ').first(), "2");
    EXPECT_EQ(run({QStringLiteral("capacity"), followed}).out.split(' ').first(), "1998");
    for (const QString& input : {ending, QStringLiteral("-")}) {
        const ToolRun refused = run({QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Hello"), input},
                                    input == ending ? QByteArray() : "One two\n" + edge);
        EXPECT_EQ(refused.status, 3);
        EXPECT_TRUE(refused.err.contains("needs 80 bits, the text holds 2")) << refused.err.toStdString();
    }
    const ToolRun added = run({QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Hello"), followed});
    EXPECT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(run({QStringLiteral("view")}, added.out).out, "Hello\n");
}

// add counts room in a file, reads it again from its start and writes it: a file cut short between the two passes
// is refused with status 2, leaving -o alone, rather than written with part of the message. The tool is caught
// between its passes by the place it reads the file at, which goes back to the start.
TEST_F(CliTest, RefusesAFileCutShortBetweenItsTwoPasses) {
    // The room lies at the end only, so the first pass reads the file to its end.
    const QByteArray room = kProse.repeated(4);
    QByteArray text;
    while (text.size() < 48 * 1024 * 1024)
        text += kBase64Line + '\n';
    text += room;
    const QByteArray before = "an existing file\n";
    const QString cover = write(QStringLiteral("cover.txt"), text);
    int caught = 0;
    for (int attempt = 0; attempt < 40 && caught < 3; ++attempt) {
        const QString output = write(QStringLiteral("out.txt"), before);
        QProcess process;
        process.setWorkingDirectory(dir_.path());
        process.start(QStringLiteral(HUSHLATTICE_CLI),
                      {QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Meet at nine"),
                       QStringLiteral("-o"), QStringLiteral("out.txt"), QStringLiteral("cover.txt")});
        ASSERT_TRUE(process.waitForStarted());
        const std::string fds = "/proc/" + std::to_string(process.processId()) + "/fd";
        const std::string coverPath = QFileInfo(cover).canonicalFilePath().toStdString();
        // The place the tool reads the cover at, or -1 while it has not opened it.
        const auto place = [&]() -> long long {
            std::error_code error;
            for (const auto& descriptor : std::filesystem::directory_iterator(fds, error)) {
                if (std::filesystem::read_symlink(descriptor.path(), error) != coverPath)
                    continue;
                QFile info(QString::fromStdString("/proc/" + std::to_string(process.processId()) + "/fdinfo/" +
                                                  descriptor.path().filename().string()));
                if (!info.open(QIODevice::ReadOnly))
                    return -1;
                const QByteArray pos = info.readLine();
                return pos.startsWith("pos:") ? pos.mid(4).trimmed().toLongLong() : -1;
            }
            return -1;
        };
        long long furthest = -1;
        bool cut = false;
        while (!cut && !process.waitForFinished(0)) {
            const long long now = place();
            if (now >= 0 && now < furthest && now < text.size() / 2) {
                ::kill(pid_t(process.processId()), SIGSTOP);
                cut = ::truncate(qPrintable(cover), text.size() - room.size() + 40) == 0;
                ::kill(pid_t(process.processId()), SIGCONT);
            }
            furthest = std::max(furthest, now);
        }
        const ToolRun result = finishedRun(process);
        if (!cut) {
            EXPECT_EQ(result.status, 0) << result.err.toStdString();
            EXPECT_EQ(run({QStringLiteral("view"), output}).out, "Meet at nine\n");
            continue;
        }
        ++caught;
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.err.contains("cover.txt changed while it was read")) << result.err.toStdString();
        EXPECT_TRUE(read(output) == before) << "out.txt was replaced";
        EXPECT_EQ(files(), (QStringList{QStringLiteral("cover.txt"), QStringLiteral("out.txt")}));
        write(QStringLiteral("cover.txt"), text);
    }
    EXPECT_GE(caught, 1) << "the tool was never caught between its passes";
}

// A standard descriptor closed when the tool starts is never taken for a file that the tool opens: reading a closed
// standard input is a read error, writing a closed standard output a write error, and a command that uses neither
// works as it would with them open.
struct ClosedCase {
    const char* name;
    const char* script; // run in the test's folder, which holds cover.txt and hidden.txt
    int status;
    const char* error;
    const char* made; // a file that the run writes, which must then hold "Hi"
};

void PrintTo(const ClosedCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ClosedDescriptorTest : public CliTest, public ::testing::WithParamInterface<ClosedCase> {};

TEST_P(ClosedDescriptorTest, IsNeverTakenForAFileOfTheTools) {
    const QByteArray cover = kProse;
    write(QStringLiteral("cover.txt"), cover);
    write(QStringLiteral("hidden.txt"), add(cover, QStringLiteral("Hi")));
    const ToolRun result = runShell(QString::fromUtf8(GetParam().script));
    EXPECT_EQ(result.status, GetParam().status) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(GetParam().error)) << result.err.toStdString();
    if (*GetParam().made)
        EXPECT_EQ(run({QStringLiteral("view"), QString::fromUtf8(GetParam().made)}).out, "Hi\n");
    else
        EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("out.txt"))));
}

INSTANTIATE_TEST_SUITE_P(
    Descriptors, ClosedDescriptorTest,
    ::testing::Values(
        ClosedCase{"CoverFromClosedInput", "\"$TOOL\" add -m Hi -o out.txt <&-", 2,
                   "cannot read standard input: Bad file descriptor", ""},
        ClosedCase{"MessageFromClosedInput", "\"$TOOL\" add -o out.txt cover.txt <&-", 2,
                   "cannot read standard input: Bad file descriptor", ""},
        ClosedCase{"ViewOfClosedInput", "\"$TOOL\" view <&-", 2, "cannot read standard input: Bad file descriptor", ""},
        ClosedCase{"InputUnused", "\"$TOOL\" add -m Hi -o out.txt cover.txt <&-", 0, "", "out.txt"},
        ClosedCase{"OutputUnused", "\"$TOOL\" add -m Hi -o out.txt cover.txt >&-", 0, "", "out.txt"},
        ClosedCase{"ToClosedOutput", "\"$TOOL\" view hidden.txt >&-", 2,
                   "cannot write standard output: Bad file descriptor", ""},
        ClosedCase{"AllClosed", "\"$TOOL\" add -m Hi -o out.txt cover.txt <&- >&- 2>&-", 0, "", "out.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

// In a folder whose absolute name is longer than PATH_MAX, a name that works once works again: replacing an
// existing file is resolved from the folder, not through its absolute name.
TEST_F(CliTest, WritesAgainInAFolderDeeperThanPathMax) {
    const int top = ::open(qPrintable(dir_.path()), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(top, 0);
    int folder = top;
    const std::string step(200, 'd');
    for (std::size_t depth = 0; depth * (step.size() + 1) <= PATH_MAX; ++depth) {
        ASSERT_EQ(::mkdirat(folder, step.c_str(), 0700), 0) << std::strerror(errno);
        const int inner = ::openat(folder, step.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(inner, 0);
        if (folder != top)
            ::close(folder);
        folder = inner;
    }
    const int coverFile = ::openat(folder, "cover.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(coverFile, 0);
    ASSERT_EQ(::write(coverFile, kProse.constData(), std::size_t(kProse.size())), kProse.size());
    ::close(coverFile);
    ASSERT_EQ(::symlinkat("new.txt", folder, "link.txt"), 0);
    // The run starts in the deep folder, which no absolute name can reach.
    const auto inFolder = [folder] {
        if (::fchdir(folder) != 0)
            ::_exit(127);
    };
    for (const char* target : {"new.txt", "new.txt", "link.txt"}) {
        const ToolRun added = runWith({QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Hi"),
                                       QStringLiteral("-o"), QString::fromUtf8(target), QStringLiteral("cover.txt")},
                                      {}, inFolder);
        EXPECT_EQ(added.status, 0) << target << ": " << added.err.toStdString();
        const ToolRun viewed = runWith({QStringLiteral("view"), QStringLiteral("new.txt")}, {}, inFolder);
        EXPECT_EQ(viewed.out, "Hi\n") << target;
    }
    struct stat link {};
    EXPECT_EQ(::fstatat(folder, "link.txt", &link, AT_SYMLINK_NOFOLLOW), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link stays a link";
    // The deep folder is taken apart from within, as no absolute name reaches it.
    std::function<void(int)> empty = [&empty](int at) {
        DIR* entries = ::fdopendir(::dup(at));
        ASSERT_NE(entries, nullptr);
        while (const dirent* entry = ::readdir(entries)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            if (::unlinkat(at, name.c_str(), 0) == 0)
                continue;
            const int inner = ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ASSERT_GE(inner, 0);
            empty(inner);
            ::close(inner);
            EXPECT_EQ(::unlinkat(at, name.c_str(), AT_REMOVEDIR), 0);
        }
        ::closedir(entries);
    };
    ::close(folder);
    empty(top);
    ::close(top);
}

// A passphrase's key derivation takes 64 MiB of its own; beside it a protected message of a mebibyte holds only
// its forms that the sealing needs (2 MiB as UTF-16, 1 MiB as UTF-8), with 1 MiB to spare, and add stays within
// 73 MiB on a cover of any length.
TEST_F(CliTest, ProtectsALongMessageBesideTheKeyDerivation) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer's shadow memory grows with what the tool touches";
    QFile cover(dir_.filePath(QStringLiteral("cover.txt")));
    ASSERT_TRUE(cover.open(QIODevice::WriteOnly));
    const QByteArray prose = kProse.repeated(1024);
    for (qsizetype written = 0; written < 63 * 1024 * 1024; written += prose.size())
        cover.write(prose);
    cover.close();
    write(QStringLiteral("key"), "tango delta\n");
    write(QStringLiteral("short.txt"), "Hi");
    write(QStringLiteral("long.txt"),
          QByteArray("Meet at the harbour gate at seven. ").repeated(30000).left(1024 * 1024));
    const auto peakKiB = [] {
        rusage usage{};
        ::getrusage(RUSAGE_CHILDREN, &usage);
        return usage.ru_maxrss;
    };
    const auto add = [&](const char* message) {
        const ToolRun added = run({QStringLiteral("add"), QStringLiteral("--message-file"), QString::fromUtf8(message),
                                   QStringLiteral("--passphrase-file"), QStringLiteral("key"), QStringLiteral("-o"),
                                   QStringLiteral("out.txt"), QStringLiteral("cover.txt")});
        EXPECT_EQ(added.status, 0) << message << ": " << added.err.toStdString();
    };
    add("short.txt");
    const long shortPeak = peakKiB();
    add("long.txt");
    EXPECT_LE(peakKiB(), shortPeak + 4 * 1024) << "short message: " << shortPeak << " KiB";
    EXPECT_LE(peakKiB(), 73L * 1024);
    const ToolRun viewed = run({QStringLiteral("view"), QStringLiteral("--passphrase-file"), QStringLiteral("key"),
                                QStringLiteral("out.txt")});
    EXPECT_EQ(viewed.out.size(), 1024 * 1024 + 1) << "the whole message and a line break";
}

TEST_F(CliTest, DocumentsItsCommandsAndExitStatuses) {
    const ToolRun help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    for (const char* text :
         {"add", "view", "info", "  repair [-o OUT] [INPUT]", "remove", "capacity", "4  the hidden message is corrupt"})
        EXPECT_TRUE(help.out.contains(text)) << text;
    EXPECT_TRUE(run({QStringLiteral("view"), QStringLiteral("--help")}).out.contains("--no-repair"));
    const ToolRun addHelp = run({QStringLiteral("add"), QStringLiteral("--help")});
    EXPECT_EQ(addHelp.status, 0);
    EXPECT_TRUE(addHelp.out.startsWith("Usage: hushlattice-cli add [-m TEXT | --message-file FILE]"));
    EXPECT_TRUE(addHelp.out.contains("3  the message does not fit in the text"));
}

// What dpkg says of the source package that an installed package was built from, "name version"; empty where
// dpkg does not know it.
QByteArray debianSource(const QString& package) {
    QProcess dpkg;
    dpkg.start(QStringLiteral("dpkg-query"),
               {QStringLiteral("-W"), QStringLiteral("-f=${source:Package} ${source:Version}"), package});
    if (!dpkg.waitForFinished() || dpkg.exitStatus() != QProcess::NormalExit || dpkg.exitCode() != 0)
        return {};
    return dpkg.readAllStandardOutput();
}

// The libraries inside the tool as they report themselves here; linked whole, the tool also names the source
// packages of the archives it was linked with, so that a user can tell whether a security update has reached it.
TEST_F(CliTest, VersionNamesTheLibrariesLinkedIn) {
    QByteArray sodium = QByteArray("libsodium ") + sodium_version_string();
    QByteArray libc = QByteArray("GNU C Library ") + gnu_get_libc_version();
    if (HUSHLATTICE_CLI_LINKED_WHOLE) {
        for (auto [line, package] :
             {std::pair{&sodium, QStringLiteral("libsodium-dev")}, std::pair{&libc, QStringLiteral("libc6-dev")}}) {
            const QByteArray source = debianSource(package);
            if (!source.isEmpty())
                *line += " (Debian source " + source + ')';
        }
    }
    const ToolRun version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.toStdString(), "hushlattice-cli " + std::string(hushlattice::kVersionText) + '\n' +
                                             sodium.toStdString() + '\n' + libc.toStdString() + '\n');
}

} // namespace
