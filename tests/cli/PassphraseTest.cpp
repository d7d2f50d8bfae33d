// Protected messages through the tool: passphrases from a file or a terminal, and every way a protected message
// can fail to open.

#include "tests/cli/Sanitizers.h"
#include "tests/cli/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace hushlattice::cli::testing;

// A pseudo-terminal that the tool takes as its controlling terminal, so that it asks there as on a real one.
class PseudoTerminal {
public:
    // The terminal's own end stays open here too, so that the far end never reads as hung up, before the tool
    // opens the terminal and after it has ended.
    PseudoTerminal() : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
        EXPECT_GE(master_, 0);
        EXPECT_EQ(::grantpt(master_), 0);
        EXPECT_EQ(::unlockpt(master_), 0);
        name_ = ::ptsname(master_);
        terminal_ = ::open(name_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        EXPECT_GE(terminal_, 0);
    }
    ~PseudoTerminal() {
        ::close(terminal_);
        ::close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Runs in the tool's process before it starts: a session of its own, with this terminal as its terminal.
    std::function<void()> controlling() const {
        return [name = name_] {
            ::setsid();
            const int fd = ::open(name.c_str(), O_RDWR);
            if (fd >= 0)
                ::close(fd);
        };
    }

    // What the tool wrote on the terminal until it wrote text, or until the terminal stays silent for 30 seconds.
    QByteArray readUntil(const QByteArray& text) { return readShown(text, 30000); }
    // What the tool wrote on the terminal up to now.
    QByteArray shown() { return readShown({}, 0); }

    void type(const QByteArray& line) { EXPECT_EQ(::write(master_, line.constData(), line.size()), line.size()); }

    bool echoes() const {
        termios settings{};
        return ::tcgetattr(master_, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
    }

private:
    QByteArray readShown(const QByteArray& text, int waitMilliseconds) {
        while (text.isEmpty() || !shown_.contains(text)) {
            pollfd ready{master_, POLLIN, 0};
            if (::poll(&ready, 1, waitMilliseconds) <= 0)
                break;
            char bytes[256];
            const ssize_t count = ::read(master_, bytes, sizeof bytes);
            if (count <= 0)
                break;
            shown_.append(bytes, count);
        }
        return shown_;
    }

    int master_;
    int terminal_ = -1;
    std::string name_;
    QByteArray shown_;
};

class PassphraseTest : public ::testing::Test {
protected:
    // A session of the tool's own, without a terminal: --ask-passphrase must never reach the terminal that the
    // tests run in.
    static void withoutTerminal() { ::setsid(); }

    // Runs the tool; childSetup runs in its process just before it starts, and converse while it runs, once the
    // whole input has gone to it (a tool that reads its text first needs it before it asks anything).
    ToolRun run(const QStringList& arguments, const QByteArray& input = {},
                const std::function<void()>& childSetup = withoutTerminal,
                const std::function<void(QProcess&)>& converse = {}) const {
        QProcess process;
        process.setWorkingDirectory(dir_.path());
        process.setChildProcessModifier(childSetup);
        process.setProcessEnvironment(environment_);
        process.start(QStringLiteral(HUSHLATTICE_CLI), arguments);
        EXPECT_TRUE(process.waitForStarted());
        process.write(input);
        process.closeWriteChannel();
        while (process.bytesToWrite() > 0 && process.waitForBytesWritten(30000))
            ;
        if (converse)
            converse(process);
        return finishedRun(process);
    }

    QString write(const QString& name, const QByteArray& bytes) const { return writeFile(dir_, name, bytes); }

    // The cover with message hidden in it, protected by the passphrase in passphraseFile.
    QByteArray addProtected(const QByteArray& message, const QString& passphraseFile) const {
        const ToolRun result = run({QStringLiteral("add"), QStringLiteral("--passphrase-file"), passphraseFile,
                                    QStringLiteral("--message-file"), write(QStringLiteral("message"), message),
                                    write(QStringLiteral("cover"), kCover)});
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        return result.out;
    }

    ToolRun view(const QByteArray& text, const QStringList& options = {}) const {
        return run(QStringList{QStringLiteral("view")} + options, text);
    }

    QStringList passphraseFile(const QByteArray& passphrase) const {
        return {QStringLiteral("--passphrase-file"), write(QStringLiteral("passphrase"), passphrase)};
    }

    // Prose with room for a protected message: single spaces between plain words.
    static inline const QByteArray kCover = [] {
        QByteArray text;
        for (int line = 0; line < 80; ++line)
            text += "The keeper climbed the stair and lit the lamp above the quiet harbour again\n";
        return text;
    }();

    QTemporaryDir dir_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment(); // the tool's
};

const QByteArray kGreek = "\xce\x9a\xce\xb1\xce\xbb\xce\xb7\xce\xbc\xce\xad\xcf\x81\xce\xb1 \xf0\x9f\x8c\x85 at 7";

TEST_F(PassphraseTest, RoundTripCarriesAnyCharacter) {
    const QString file = write(QStringLiteral("key"), "tango delta\n");
    const QByteArray hidden = addProtected(kGreek, file);
    const ToolRun viewed = view(hidden, {QStringLiteral("--passphrase-file"), file});
    EXPECT_EQ(viewed.status, 0) << viewed.err.toStdString();
    EXPECT_EQ(viewed.out, kGreek + "\n");
    // The file's final line break is not part of the passphrase.
    EXPECT_EQ(view(hidden, passphraseFile("tango delta")).out, kGreek + "\n");
}

// The longest passphrase is taken with its file's final line break too: the limit counts the passphrase alone.
TEST_F(PassphraseTest, TakesTheLongestPassphraseWithItsLineBreak) {
    const QByteArray longest(4096, 'k');
    const QByteArray hidden = addProtected("Meet at seven", write(QStringLiteral("key"), longest + "\n"));
    for (const QByteArray& lineBreak : {QByteArray(), QByteArray("\n"), QByteArray("\r\n")}) {
        const ToolRun viewed = view(hidden, passphraseFile(longest + lineBreak));
        EXPECT_EQ(viewed.status, 0) << viewed.err.toStdString();
        EXPECT_EQ(viewed.out, "Meet at seven\n");
    }
}

TEST_F(PassphraseTest, WrongPassphraseShowsNothing) {
    const QByteArray hidden = addProtected("Meet at seven", write(QStringLiteral("key"), "tango delta"));
    for (const QByteArray& wrong : {QByteArray("tango delta "), QByteArray("Tango delta"), QByteArray("tango")}) {
        const ToolRun viewed = view(hidden, passphraseFile(wrong));
        EXPECT_EQ(viewed.status, 5) << wrong.toStdString();
        EXPECT_TRUE(viewed.out.isEmpty());
        EXPECT_EQ(viewed.err, "hushlattice-cli: wrong passphrase, or the message was damaged\n");
    }
}

TEST_F(PassphraseTest, ProtectedMessageWithoutPassphraseIsNotShown) {
    const QByteArray hidden = addProtected("Meet at seven", write(QStringLiteral("key"), "tango delta"));
    for (const QString& command : {QStringLiteral("view"), QStringLiteral("info")}) {
        const ToolRun result = run({command}, hidden);
        EXPECT_EQ(result.status, 5) << command.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << command.toStdString();
        EXPECT_TRUE(result.err.contains("the message is protected")) << result.err.toStdString();
    }
}

TEST_F(PassphraseTest, InfoOpensTheMessageFirst) {
    const QStringList key = passphraseFile("tango delta");
    const QByteArray hidden = addProtected(kGreek, key[1]);
    const ToolRun info = run(QStringList{QStringLiteral("info")} + key, hidden);
    EXPECT_EQ(info.status, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.endsWith("The message is protected with a passphrase.\n")) << info.out.toStdString();
    const ToolRun json = run(QStringList{QStringLiteral("info"), QStringLiteral("--json")} + key, hidden);
    EXPECT_TRUE(json.out.contains("\"protected\": true")) << json.out.toStdString();
    EXPECT_TRUE(json.out.contains("\"message\": \"" + kGreek + "\"")) << json.out.toStdString();
    const ToolRun wrong =
        run(QStringList{QStringLiteral("info"), QStringLiteral("--json")} + passphraseFile("tango"), hidden);
    EXPECT_EQ(wrong.status, 5);
    EXPECT_TRUE(wrong.out.isEmpty());
}

// Three spaces sealed under "tango delta": the tool never seals a message of nothing but spaces, another writer may.
// Opened, it is no message, as in the windows and the page.
TEST_F(PassphraseTest, AMessageOfOnlySpacesOpensToNoMessage) {
    const QString sealedSpaces = QStringLiteral("HLPAbTIlifiFtOJFyCFATYpNAK-rvGoHNbFNajEcMsbIcPckiHoDD");
    const ToolRun added = run({QStringLiteral("add"), QStringLiteral("-m"), sealedSpaces}, kCover);
    const ToolRun viewed = view(added.out, passphraseFile("tango delta"));
    EXPECT_EQ(viewed.status, 1) << viewed.err.toStdString();
    EXPECT_TRUE(viewed.out.isEmpty());
    EXPECT_EQ(viewed.err, "hushlattice-cli: This piece of text does not appear to contain a hidden message.\n");
}

TEST_F(PassphraseTest, PassphraseForAPlainMessageShowsNothing) {
    const ToolRun added = run({QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Meet at seven")}, kCover);
    const ToolRun viewed = view(added.out, passphraseFile("tango delta"));
    EXPECT_EQ(viewed.status, 5);
    EXPECT_TRUE(viewed.out.isEmpty());
    EXPECT_TRUE(viewed.err.contains("the message is not protected")) << viewed.err.toStdString();
}

// One gap changed, through the tool: the protected message opens exactly as it was written or not at all, and
// nothing else reaches standard output. The protection's own tests try every change of every gap; the gaps here
// are a sample across the stream, the first ones included, which hold the start digit and the marker. A change
// in the first gap loses the start digit, so that the text then holds no message. Every other change that keeps
// the message from opening shows as damage: the tool says so, and never takes the damaged message for a plain one
// that the passphrase should be left out for.
TEST_F(PassphraseTest, SingleGapChangesOpenExactlyOrNotAtAll) {
    const QStringList key = passphraseFile("tango delta");
    const QByteArray hidden = addProtected("Hi", key[1]);
    const auto gaps = gapsOf(hidden);
    ASSERT_GT(gaps.size(), 400u);
    int opened = 0;
    for (std::size_t gap = 0; gap < 400; gap += gap < 8 ? 1 : 9) {
        const auto [offset, width] = gaps[gap];
        QByteArray changed = hidden;
        changed.replace(offset, width, QByteArray(width % 4 + 1, ' '));
        const ToolRun viewed = view(changed, key);
        if (viewed.status == 0) {
            EXPECT_EQ(viewed.out, "Hi\n") << "gap " << gap;
            ++opened;
        } else if (gap == 0) {
            EXPECT_EQ(viewed.status, 1) << viewed.err.toStdString();
            EXPECT_TRUE(viewed.out.isEmpty());
        } else {
            EXPECT_TRUE(viewed.status == 4 || viewed.status == 5) << "gap " << gap << ": " << viewed.err.toStdString();
            EXPECT_TRUE(viewed.out.isEmpty()) << "gap " << gap;
            EXPECT_TRUE(viewed.err.toLower().contains("the message is damaged"))
                << "gap " << gap << ": " << viewed.err.toStdString();
            EXPECT_FALSE(viewed.err.contains("leave out the passphrase")) << "gap " << gap;
        }
    }
    EXPECT_GT(opened, 0); // the second gap of a pair whose digit the reader still takes, or a gap after the message
}

// One space more in the second gap of a protected message loses the mark that tells it is protected. Read without
// repair, with the passphrase the tool says that the message is damaged; without it, the damaged armour is not shown
// as a message. A repair finds the mark again: the message opens with its passphrase, and the repair is said.
TEST_F(PassphraseTest, ADamagedProtectedMessageIsCalledDamaged) {
    const QStringList key = passphraseFile("tango delta");
    QByteArray damaged = addProtected("Meet at seven", key[1]);
    damaged.insert(gapsOf(damaged).at(1).first, ' ');
    const ToolRun repaired = run(QStringList{QStringLiteral("view")} + key, damaged);
    EXPECT_EQ(repaired.status, 0) << repaired.err.toStdString();
    EXPECT_EQ(repaired.out, "Meet at seven\n");
    EXPECT_TRUE(repaired.err.contains("The message was damaged and has been repaired: ")) << repaired.err.toStdString();
    for (const QString& command : {QStringLiteral("view"), QStringLiteral("info")}) {
        const QStringList noRepair{command, QStringLiteral("--no-repair")};
        const ToolRun withKey = run(noRepair + key, damaged);
        EXPECT_EQ(withKey.status, 4) << command.toStdString() << ": " << withKey.err.toStdString();
        EXPECT_TRUE(withKey.out.isEmpty()) << command.toStdString();
        EXPECT_TRUE(withKey.err.contains("The message is damaged: ")) << withKey.err.toStdString();
        EXPECT_FALSE(withKey.err.contains("leave out the passphrase")) << withKey.err.toStdString();

        const ToolRun withoutKey = run(noRepair, damaged);
        EXPECT_EQ(withoutKey.status, 4) << command.toStdString() << ": " << withoutKey.err.toStdString();
        EXPECT_TRUE(withoutKey.err.contains("The message is damaged: ")) << withoutKey.err.toStdString();
    }
}

struct FileCase {
    const char* name;
    QByteArray contents;
    const char* error;
};

void PrintTo(const FileCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class PassphraseFileTest : public PassphraseTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(PassphraseFileTest, RefusesAnUnusablePassphrase) {
    const ToolRun added = run({QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Meet at seven"),
                               QStringLiteral("--passphrase-file"), write(QStringLiteral("key"), GetParam().contents)},
                              kCover);
    EXPECT_EQ(added.status, 2);
    EXPECT_TRUE(added.out.isEmpty());
    EXPECT_TRUE(added.err.contains(GetParam().error)) << added.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, PassphraseFileTest,
                         ::testing::Values(FileCase{"Empty", "", "is empty"},
                                           FileCase{"OnlyALineBreak", "\r\n", "is empty"},
                                           FileCase{"TooLong", QByteArray(4097, 'x'), "is longer than 4096 bytes"},
                                           FileCase{"TooLongBeforeItsLineBreak", QByteArray(4097, 'x') + "\r\n",
                                                    "is longer than 4096 bytes"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PassphraseTest, RefusesAPassphraseFileItCannotRead) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
    const QStringList add{QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Meet at seven")};
    for (const QString& name : {QStringLiteral("missing"), QStringLiteral("folder")}) {
        const ToolRun added = run(add + QStringList{QStringLiteral("--passphrase-file"), dir_.filePath(name)}, kCover);
        EXPECT_EQ(added.status, 2) << name.toStdString();
        EXPECT_TRUE(added.out.isEmpty());
        EXPECT_TRUE(added.err.contains("the passphrase file")) << added.err.toStdString();
    }
    const ToolRun both = run(add + passphraseFile("tango") + QStringList{QStringLiteral("--ask-passphrase")}, kCover);
    EXPECT_EQ(both.status, 2);
    EXPECT_TRUE(both.err.contains("either with --passphrase-file or with --ask-passphrase")) << both.err.toStdString();
}

TEST_F(PassphraseTest, ReadsAPassphraseFromASlowPipe) {
    const QString hiddenFile =
        write(QStringLiteral("hidden"), addProtected("Meet at seven", write(QStringLiteral("key"), "tango delta")));
    const QString fifo = dir_.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    std::thread writer([&fifo] {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
        for (const char* piece : {"tan", "go d", "elta", "\n"}) {
            EXPECT_GT(::write(fd, piece, std::strlen(piece)), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::close(fd);
    });
    const ToolRun viewed = run({QStringLiteral("view"), QStringLiteral("--passphrase-file"), fifo, hiddenFile});
    writer.join();
    EXPECT_EQ(viewed.status, 0) << viewed.err.toStdString();
    EXPECT_EQ(viewed.out, "Meet at seven\n");
}

TEST_F(PassphraseTest, AsksTwiceForAddAndOnceForViewWithoutEcho) {
    const QStringList add{QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Meet at seven"),
                          QStringLiteral("--ask-passphrase")};
    PseudoTerminal addTerminal;
    const ToolRun added = run(add, kCover, addTerminal.controlling(), [&terminal = addTerminal](QProcess&) {
        terminal.readUntil("Passphrase: ");
        terminal.type("tango delta\n");
        terminal.readUntil("Passphrase again: ");
        terminal.type("tango delta\n");
    });
    EXPECT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(addTerminal.shown(), "Passphrase: \r\nPassphrase again: \r\n"); // no echo of the passphrase
    EXPECT_TRUE(addTerminal.echoes());

    PseudoTerminal viewTerminal;
    const ToolRun viewed = run({QStringLiteral("view"), QStringLiteral("--ask-passphrase")}, added.out,
                               viewTerminal.controlling(), [&terminal = viewTerminal](QProcess&) {
                                   terminal.readUntil("Passphrase: ");
                                   terminal.type("tango delta\n");
                               });
    EXPECT_EQ(viewed.status, 0) << viewed.err.toStdString();
    EXPECT_EQ(viewed.out, "Meet at seven\n");
}

TEST_F(PassphraseTest, RefusesTwoDifferentAnswers) {
    PseudoTerminal terminal;
    const ToolRun added = run({QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Meet at seven"),
                               QStringLiteral("--ask-passphrase")},
                              kCover, terminal.controlling(), [&terminal](QProcess&) {
                                  terminal.readUntil("Passphrase: ");
                                  terminal.type("tango delta\n");
                                  terminal.readUntil("Passphrase again: ");
                                  terminal.type("tango delat\n");
                              });
    EXPECT_EQ(added.status, 2);
    EXPECT_TRUE(added.out.isEmpty());
    EXPECT_EQ(added.err, "hushlattice-cli: the two passphrases differ\n");
}

TEST_F(PassphraseTest, AskingWithoutATerminalIsRefused) {
    const ToolRun added = run({QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Meet at seven"),
                               QStringLiteral("--ask-passphrase")},
                              kCover);
    EXPECT_EQ(added.status, 2);
    EXPECT_TRUE(added.err.contains("there is no terminal")) << added.err.toStdString();
}

// A tool ended while it asks leaves the terminal echoing again.
TEST_F(PassphraseTest, SignalWhileAskingPutsTheEchoBack) {
    PseudoTerminal terminal;
    bool quietWhileAsking = false;
    const ToolRun added = run({QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Meet at seven"),
                               QStringLiteral("--ask-passphrase")},
                              kCover, terminal.controlling(), [&](QProcess& process) {
                                  terminal.readUntil("Passphrase: ");
                                  quietWhileAsking = !terminal.echoes();
                                  process.terminate();
                              });
    EXPECT_TRUE(quietWhileAsking);
    EXPECT_EQ(added.status, -1);
    EXPECT_TRUE(terminal.echoes());
}

// The room a protected message needs is what capacity promises: a message of exactly that many bytes fits, and
// one byte more does not.
TEST_F(PassphraseTest, CapacitySaysHowMuchAProtectedMessageHolds) {
    const ToolRun capacity = run({QStringLiteral("capacity")}, kCover);
    const QList<QByteArray> lines = capacity.out.split('\n');
    ASSERT_EQ(lines.size(), 3) << capacity.out.toStdString();
    ASSERT_TRUE(lines[1].startsWith("room for a protected message of ")) << capacity.out.toStdString();
    const int bytes = lines[1].split(' ')[6].toInt();
    ASSERT_GT(bytes, 10);
    const QStringList add =
        QStringList{QStringLiteral("add")} + passphraseFile("tango delta") +
        QStringList{QStringLiteral("--message-file"), QStringLiteral("message"), QStringLiteral("cover")};
    write(QStringLiteral("cover"), kCover);
    // Two bytes a letter: the room counts bytes of UTF-8, not characters.
    write(QStringLiteral("message"), QByteArray(bytes / 2 * 2, 'x').replace("xx", "\xce\xb1"));
    EXPECT_EQ(run(add).status, 0);
    write(QStringLiteral("message"), QByteArray(bytes + 1, 'x'));
    const ToolRun tooLong = run(add);
    EXPECT_EQ(tooLong.status, 3);
    EXPECT_TRUE(tooLong.out.isEmpty());
}

TEST_F(PassphraseTest, DocumentsPassphrasesAndExitStatusFive) {
    EXPECT_TRUE(run({QStringLiteral("--help")}).out.contains("5  the message is protected and was not opened"));
    for (const QString& command : {QStringLiteral("add"), QStringLiteral("view"), QStringLiteral("info")}) {
        const ToolRun help = run({command, QStringLiteral("--help")});
        EXPECT_TRUE(help.out.contains("--passphrase-file FILE | --ask-passphrase")) << command.toStdString();
        EXPECT_TRUE(help.out.contains("5  the message is protected")) << command.toStdString();
    }
}

// A signal that the caller ignores, as nohup ignores SIGHUP, stays ignored while the tool asks.
TEST_F(PassphraseTest, AnIgnoredSignalStaysIgnoredWhileAsking) {
    PseudoTerminal terminal;
    const auto controlling = terminal.controlling();
    const ToolRun added = run(
        {QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Meet at seven"),
         QStringLiteral("--ask-passphrase")},
        kCover,
        [&controlling] {
            controlling();
            std::signal(SIGHUP, SIG_IGN);
        },
        [&](QProcess& process) {
            terminal.readUntil("Passphrase: ");
            ::kill(pid_t(process.processId()), SIGHUP);
            terminal.type("tango delta\n");
            terminal.readUntil("Passphrase again: ");
            terminal.type("tango delta\n");
        });
    EXPECT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_TRUE(terminal.echoes());
}

// Deriving a key takes 64 MiB; without them the tool says so, and shows or writes nothing.
TEST_F(PassphraseTest, SaysWhenTheKeyCannotBeDerived) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
    const QStringList key = passphraseFile("tango delta");
    const QByteArray hidden = addProtected("Meet at seven", key[1]);
    const auto tight = [] {
        withoutTerminal();
        // Room for the tool and its text, not for the key derivation's 64 MiB besides.
        const rlimit limit{48 * 1024 * 1024, 48 * 1024 * 1024};
        ::setrlimit(RLIMIT_AS, &limit);
    };
    const QStringList add = QStringList{QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Hi")} + key;
    for (const QStringList& arguments : {add, QStringList{QStringLiteral("view")} + key}) {
        const ToolRun result = run(arguments, arguments == add ? kCover : hidden, tight);
        EXPECT_EQ(result.status, 2) << arguments.first().toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_EQ(result.err, "hushlattice-cli: not enough memory to derive the key from the passphrase\n");
    }
}

// libsodium cannot start: the tool says so and ends with status 2, as for any failure of its own, before it
// shows or writes anything.
TEST_F(PassphraseTest, SaysWhenLibsodiumCannotStart) {
    if (HUSHLATTICE_CLI_LINKED_WHOLE)
        GTEST_SKIP() << "the tool is linked whole: nothing can be loaded in place of its libsodium";
    const QStringList key = passphraseFile("tango delta");
    const QByteArray hidden = addProtected("Meet at seven", key[1]);
    environment_.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(HUSHLATTICE_FAILING_SODIUM));
    // The sanitizer's runtime would otherwise insist on being loaded first.
    environment_.insert(QStringLiteral("ASAN_OPTIONS"), environment_.value(QStringLiteral("ASAN_OPTIONS")) +
                                                            QStringLiteral(":verify_asan_link_order=0"));
    const QStringList add = QStringList{QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Hi")} + key;
    for (const QStringList& arguments : {add, QStringList{QStringLiteral("view")} + key}) {
        const ToolRun result = run(arguments, arguments == add ? kCover : hidden);
        EXPECT_EQ(result.status, 2) << arguments.first().toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << arguments.first().toStdString();
        EXPECT_EQ(result.err, "hushlattice-cli: libsodium could not start, so no passphrase can be used\n")
            << result.err.toStdString();
    }
}

// A protected message given with -m lies on the command line, where other users of the machine can read it while
// the passphrase is asked for: add warns of it and hides the message all the same; from a file or standard input it
// has nothing to warn of.
TEST_F(PassphraseTest, WarnsOfAProtectedMessageOnTheCommandLine) {
    const QStringList key = passphraseFile("tango delta");
    const QString cover = write(QStringLiteral("cover"), kCover);
    const QByteArray warning =
        "hushlattice-cli: warning: a message on the command line can be read by other users of the machine; give a "
        "protected message with --message-file or on standard input\n";
    const ToolRun onTheLine = run(QStringList{QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Meet")} +
                                  key + QStringList{cover});
    EXPECT_EQ(onTheLine.status, 0) << onTheLine.err.toStdString();
    EXPECT_EQ(onTheLine.err, warning);
    EXPECT_EQ(view(onTheLine.out, key).out, "Meet\n");

    const ToolRun fromAFile = run(
        QStringList{QStringLiteral("add"), QStringLiteral("--message-file"), write(QStringLiteral("message"), "Meet")} +
        key + QStringList{cover});
    EXPECT_EQ(fromAFile.status, 0);
    EXPECT_EQ(fromAFile.err, "");
    const ToolRun fromStandardInput = run(QStringList{QStringLiteral("add")} + key + QStringList{cover}, "Meet");
    EXPECT_EQ(fromStandardInput.status, 0);
    EXPECT_EQ(fromStandardInput.err, "");
    const ToolRun plain = run({QStringLiteral("add"), QStringLiteral("-m"), QStringLiteral("Meet"), cover});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err, "");
}

// The examples of add's help give a protected message from a file or standard input, never with -m.
TEST_F(PassphraseTest, HelpGivesAProtectedMessageOffTheCommandLine) {
    const ToolRun help = run({QStringLiteral("add"), QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("--message-file secret.txt --ask-passphrase")) << help.out.toStdString();
    for (const QByteArray& line : help.out.split('\n'))
        EXPECT_FALSE(line.contains("passphrase") && line.contains(" -m ")) << line.toStdString();
}

} // namespace
