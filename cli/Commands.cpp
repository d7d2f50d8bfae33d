#include "cli/Commands.h"

#include "cli/CoverStream.h"
#include "cli/Damage.h"
#include "cli/Files.h"
#include "cli/Message.h"
#include "cli/Passphrase.h"
#include "cli/ToolError.h"
#include "cli/Utf8.h"
#include "hushlattice/OuterSpaces.h"
#include "platform/AppIdentity.h"
#include "platform/CarriedText.h"
#include "platform/LineBreaks.h"
#include "platform/MessageTexts.h"
#include "platform/QtEnginePlatform.h"
#include "protection/Protection.h"
#include "text/MessageTexts.h"

#include <QCommandLineParser>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

namespace hushlattice::cli {

using engine::DateValue;
using engine::GeneratorRandomDigits;
using engine::HushLatticeText;
using engine::StateValue;
using engine::Stream;
using platform::fromEngineString;
using platform::MinimumMessageBits;
using platform::noMessageText;
using platform::QtEnginePlatform;
using platform::sharePercent;
using platform::toEngineText;
using platform::tooShortText;
using platform::trimSpaces;
using platform::uncarriedCharacters;

namespace {

const QString ToolName = QStringLiteral("hushlattice-cli");

const QString ExitStatusHelp = QStringLiteral("Exit status:\n"
                                              "  0  success\n"
                                              "  1  the text holds no hidden message\n"
                                              "  2  usage error, input that cannot be read, output that cannot be\n"
                                              "     written, or not enough memory for the text\n"
                                              "  3  the message does not fit in the text\n"
                                              "  4  the hidden message is corrupt: it failed its check, or a pair\n"
                                              "     of gaps in it disagrees\n"
                                              "  5  the message is protected and was not opened: no passphrase,\n"
                                              "     a wrong one, or damage; or a passphrase for a plain message\n"
                                              "     that is not damaged\n");

const QString StreamingHelp =
    QStringLiteral("The text streams through in blocks, so a text of any length takes little memory; a long\n"
                   "stretch that must wait (a long blank end, or what a pipe delivers before add knows that the\n"
                   "message fits) waits in a temporary file under $TMPDIR. A failure found late in the text (bad\n"
                   "UTF-8 far in) ends the run with a non-zero exit status after part of the text was written to\n"
                   "standard output; a file named with -o is left as it was.");

void printError(const QString& text) {
    std::fputs(qUtf8Printable(ToolName + QStringLiteral(": ") + text + QLatin1Char('\n')), stderr);
}

void printOut(const QString& text) {
    writeStandardOutput(text.toUtf8());
}

ToolError usageError(const QString& text) {
    return ToolError{ExitStatus::UsageOrInput, text};
}

// INPUT, or standard input when it is absent or "-".
Source inputOf(const QCommandLineParser& parser) {
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() > 1)
        throw usageError(QStringLiteral("too many arguments: %1").arg(arguments.mid(1).join(QLatin1Char(' '))));
    return Source{arguments.isEmpty() ? QStringLiteral("-") : arguments.first()};
}

QString outputOf(const QCommandLineParser& parser) {
    return parser.isSet(QStringLiteral("output")) ? parser.value(QStringLiteral("output")) : QStringLiteral("-");
}

HushLatticeText makeEngine() {
    return HushLatticeText(std::make_shared<QtEnginePlatform>());
}

// Reads the cover text block by block, and shows what the engine's reader found in it through the engine.
void readCover(const Source& source, HushLatticeText& engine) {
    CoverReader reader(source);
    engine.showReading(readCover(reader));
}

// Rewrites the cover text into the target block by block, and makes the target final once all is written.
void writeCover(CoverReader& reader, HeldCover& held, const Stream& stream, OutputTarget& target) {
    std::random_device seed;
    GeneratorRandomDigits random(std::uint64_t(seed()) << 32 | seed());
    writeCover(reader, held, stream, random, [&](QByteArrayView bytes) { target.write(bytes); });
    target.commit();
}

// The hidden message with its outer spaces removed, as it is shown, opened when it is protected; empty when the
// text holds none.
QString shownMessage(const HushLatticeText& engine, const QCommandLineParser& parser) {
    if (engine::SpacesTrimmed(engine.Message()).empty())
        return {};
    return trimSpaces(openMessage(engine, parser));
}

// Whether the message is shown as damaged: a failed check or a disagreeing pair in its block. A protected message
// that opens is exactly the message written, whatever its pairs and its check digit say.
bool shownAsDamaged(const HushLatticeText& engine) {
    return engine.messageDamaged() && !protection::isProtected(engine.Message());
}

ToolError noMessageError(HushLatticeText& engine) {
    return ToolError{ExitStatus::NoMessage,
                     engine.BitsAvailable() < MinimumMessageBits ? tooShortText() : noMessageText()};
}

// A share of the capacity in whole percent; none for a text without room.
std::optional<qint64> shareOf(std::int32_t bits, std::int32_t capacity) {
    if (capacity <= 0)
        return std::nullopt;
    return sharePercent(bits, capacity);
}

ExitStatus addMessage(const QCommandLineParser& parser) {
    const Source input = inputOf(parser);
    const bool inline_ = parser.isSet(QStringLiteral("message"));
    if (inline_ && parser.isSet(QStringLiteral("message-file")))
        throw usageError(QStringLiteral("give the message either with --message or with --message-file, not both"));
    QString message;
    if (inline_) {
        message = parser.value(QStringLiteral("message"));
        if (message.toUtf8().size() > MaxMessageBytes)
            throw usageError(QStringLiteral("the message is longer than %1 bytes").arg(MaxMessageBytes));
    } else {
        const Source messageSource{parser.isSet(QStringLiteral("message-file"))
                                       ? parser.value(QStringLiteral("message-file"))
                                       : QStringLiteral("-")};
        if (messageSource.isStandardInput() && input.isStandardInput())
            throw usageError(QStringLiteral("the message is read from standard input, so INPUT must be a file"));
        message = readMessage(messageSource);
    }

    HushLatticeText engine = makeEngine();
    // A protected message carries every character.
    const QString uncarried = passphraseGiven(parser) ? QString() : uncarriedCharacters(engine, message);
    if (!uncarried.isEmpty()) {
        const QString text =
            QStringLiteral("the message holds characters that the hidden format cannot carry: %1").arg(uncarried);
        if (parser.isSet(QStringLiteral("strict")))
            throw usageError(text);
        printError(QStringLiteral("warning: %1; they are left out").arg(text));
    }
    const std::u16string engineMessage = protectMessage(toEngineText(message), parser);
    // A message fits only when its whole block does: without room for the terminator and the check digit its
    // last characters would be lost or it would read as corrupt.
    const std::int32_t required = engine.messageBlockBits(engineMessage);
    if (required == 0)
        throw usageError(QStringLiteral("the message is empty: nothing in it can be hidden"));

    OutputTarget target(outputOf(parser));
    // The text is read, and held, only until its room takes the whole stream; then the message fits and the text
    // streams through. A text with less room is read to its end, and the fit decided on all of it.
    const QtEnginePlatform platform;
    Stream stream(engineMessage, platform);
    CoverReader reader(input);
    HeldCover held = holdCover(reader, stream.bits());
    if (held.whole) {
        if (required > held.bitsAvailable)
            throw ToolError{ExitStatus::DoesNotFit,
                            QStringLiteral("the message does not fit: it needs %1 bits, the text holds %2")
                                .arg(required)
                                .arg(held.bitsAvailable)};
        stream = Stream(engineMessage, platform, held.bitsAvailable);
    }
    writeCover(reader, held, stream, target);
    return ExitStatus::Success;
}

ExitStatus viewMessage(const QCommandLineParser& parser) {
    HushLatticeText engine = makeEngine();
    readCover(inputOf(parser), engine);
    const QString message = shownMessage(engine, parser);
    if (message.isEmpty())
        throw noMessageError(engine);
    if (shownAsDamaged(engine)) {
        if (!parser.isSet(QStringLiteral("force"))) {
            ToolError error = damagedMessageError(engine);
            error.text += QStringLiteral("\nUse --force to display the message anyway.");
            throw error;
        }
        printError(QStringLiteral("warning: the message is damaged: %1").arg(damageFound(engine)));
    }
    printOut(message);
    printOut(QStringLiteral("\n"));
    return ExitStatus::Success;
}

QJsonValue isoDate(const DateValue& value, bool present) {
    return present ? QJsonValue(QDate(value.year, value.month, value.day).toString(Qt::ISODate)) : QJsonValue();
}

QJsonValue isoTime(const DateValue& value, bool present) {
    return present ? QJsonValue(QTime(value.hour, value.minute, value.second).toString(Qt::ISODate)) : QJsonValue();
}

QJsonValue jsonShare(std::optional<qint64> share) {
    return share ? QJsonValue(*share) : QJsonValue();
}

// Writes the document with its "message", which goes out a piece at a time as the document would write it: a long
// message is not copied whole into the document and again into its text.
void writeJson(QJsonObject document, const QString& message) {
    document.insert(QStringLiteral("message"), QString());
    const QByteArray text = QJsonDocument(document).toJson(QJsonDocument::Indented);
    const QByteArrayView emptyMessage("\"message\": \"\"");
    const qsizetype at = text.indexOf(emptyMessage) + emptyMessage.size() - 1; // at its closing quote
    writeStandardOutput(QByteArrayView(text).first(at));
    constexpr qsizetype Piece = 64 * 1024;
    for (qsizetype from = 0; from < message.size();) {
        qsizetype size = std::min(Piece, message.size() - from);
        if (from + size < message.size() && message.at(from + size - 1).isHighSurrogate())
            --size; // a pair stays whole
        // The piece as a string of the document: ["…"] without the brackets and quotes.
        const QByteArray piece = QJsonDocument(QJsonArray{message.mid(from, size)}).toJson(QJsonDocument::Compact);
        writeStandardOutput(QByteArrayView(piece).sliced(2, piece.size() - 4));
        from += size;
    }
    writeStandardOutput(QByteArrayView(text).sliced(at));
}

ExitStatus showInfo(const QCommandLineParser& parser) {
    HushLatticeText engine = makeEngine();
    readCover(inputOf(parser), engine);
    const QString message = shownMessage(engine, parser);
    const bool protectedMessage = protection::isProtected(engine.Message());
    const std::int32_t capacity = engine.BitsAvailable();
    const std::int32_t messageBits = engine.messageBlockBits(engine.Message());
    const std::int32_t infoBits = engine.InfoBits();
    const auto messageShare = shareOf(messageBits, capacity);
    const auto infoShare = shareOf(infoBits, capacity);

    if (parser.isSet(QStringLiteral("json"))) {
        const DateValue& created = engine.CreatedOn();
        const QJsonObject info{
            {QStringLiteral("protected"), protectedMessage},
            {QStringLiteral("corrupt"), engine.Corrupt},
            {QStringLiteral("errorCount"), engine.ErrorCount},
            {QStringLiteral("messageErrors"), engine.messageErrors},
            {QStringLiteral("infoState"), static_cast<int>(engine.InfoState())},
            {QStringLiteral("dateState"), static_cast<int>(engine.DateState())},
            {QStringLiteral("timeState"), static_cast<int>(engine.TimeState())},
            {QStringLiteral("creatorKind"), engine.CreatorKind()},
            {QStringLiteral("creatorName"), fromEngineString(engine.CreatorName())},
            {QStringLiteral("creatorVersion"), engine.CreatorVersion()},
            {QStringLiteral("creatorApp"), fromEngineString(engine.CreatorApp())},
            {QStringLiteral("creationTime"), fromEngineString(engine.CreationTime())},
            {QStringLiteral("createdDate"), isoDate(created, engine.DateState() == StateValue::Present)},
            {QStringLiteral("createdTime"), isoTime(created, engine.TimeState() == StateValue::Present)},
            {QStringLiteral("messageBits"), messageBits},
            {QStringLiteral("messageShare"), jsonShare(messageShare)},
            {QStringLiteral("infoBits"), infoBits},
            {QStringLiteral("infoShare"), jsonShare(infoShare)},
            {QStringLiteral("bitsAvailable"), capacity},
        };
        writeJson(info, message);
    } else if (!message.isEmpty()) {
        const QLocale locale;
        const auto withShare = [&locale](std::int32_t bits, std::optional<qint64> share) {
            const QString text = locale.toString(bits) + QStringLiteral(" bits");
            return share ? text + QStringLiteral("  (%1%)").arg(*share) : text;
        };
        printOut(QStringLiteral("Application used to create the message: %1\n"
                                "Time and date on which the message was created: %2\n"
                                "Amount of data required to store the message: %3\n"
                                "Amount of data required to store additional information: %4\n"
                                "Total amount of data that can be hidden in the text: %5\n"
                                "Number of minor errors detected in the data: %6\n")
                     .arg(fromEngineString(engine.CreatorApp()), fromEngineString(engine.CreationTime()),
                          withShare(messageBits, messageShare), withShare(infoBits, infoShare),
                          locale.toString(capacity) + QStringLiteral(" bits"), locale.toString(engine.ErrorCount)) +
                 (protectedMessage ? QStringLiteral("The message is protected with a passphrase.\n") : QString()));
    }
    if (message.isEmpty())
        throw noMessageError(engine);
    if (shownAsDamaged(engine))
        throw damagedMessageError(engine);
    return ExitStatus::Success;
}

ExitStatus removeMessage(const QCommandLineParser& parser) {
    const Source input = inputOf(parser);
    OutputTarget target(outputOf(parser));
    CoverReader reader(input);
    // Without a message the stream is its start digit alone, and every gap holds the digit 0, one space.
    HeldCover nothingHeld;
    writeCover(reader, nothingHeld, Stream(std::u16string(), QtEnginePlatform()), target);
    return ExitStatus::Success;
}

ExitStatus showCapacity(const QCommandLineParser& parser) {
    CoverReader reader(inputOf(parser));
    const std::int32_t bits = countRoom(reader);
    HushLatticeText engine = makeEngine();
    // Only as many letters as read back.
    const std::int32_t letters = text::lettersFitting(engine, bits);
    const std::size_t protectedBytes = protection::plaintextCapacity(bits);
    // A message is at most MaxMessageBytes long, however much room the text has; a plain letter is one byte.
    const auto limitNote = [](qint64 room) {
        return room > MaxMessageBytes
                   ? QStringLiteral(" (the message limit of 1 MiB caps it at %1)").arg(MaxMessageBytes)
                   : QString();
    };
    printOut(QStringLiteral("%1 bits, room for %2 characters of plain letters%3\n")
                 .arg(bits)
                 .arg(letters)
                 .arg(limitNote(letters)) +
             (protectedBytes == 0 ? QStringLiteral("no room for a protected message\n")
                                  : QStringLiteral("room for a protected message of %1 bytes of UTF-8%2\n")
                                        .arg(protectedBytes)
                                        .arg(limitNote(qint64(protectedBytes)))));
    return ExitStatus::Success;
}

QCommandLineOption outputOption() {
    return QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")},
                              QStringLiteral("Write the text to OUT instead of standard output (\"-\"). A file is "
                                             "replaced only on success and keeps its permissions; a FIFO, a device or "
                                             "/dev/fd/N is written into."),
                              QStringLiteral("OUT"));
}

struct Command {
    QString name;
    QString synopsis;
    QString summary;
    QList<QCommandLineOption> options;
    ExitStatus (*execute)(const QCommandLineParser&);
};

QList<Command> commands() {
    return {
        {QStringLiteral("add"),
         QStringLiteral(
             "[-m TEXT | --message-file FILE] [--passphrase-file FILE | --ask-passphrase] [-o OUT] [--strict] [INPUT]"),
         QStringLiteral("Hides a message in the spacing of the text. Without --message or --message-file the message\n"
                        "is read from standard input, and INPUT must then be a file. Nothing is written before the\n"
                        "text is known to hold the message.\n") +
             StreamingHelp,
         QList{QCommandLineOption({QStringLiteral("m"), QStringLiteral("message")}, QStringLiteral("The message."),
                                  QStringLiteral("TEXT")),
               QCommandLineOption(QStringLiteral("message-file"),
                                  QStringLiteral("Read the message from FILE (UTF-8, at most 1 MiB)."),
                                  QStringLiteral("FILE")),
               outputOption(),
               QCommandLineOption(QStringLiteral("strict"),
                                  QStringLiteral("Refuse a message with characters that cannot be hidden."))} +
             passphraseOptions(),
         addMessage},
        {QStringLiteral("view"), QStringLiteral("[--passphrase-file FILE | --ask-passphrase] [--force] [INPUT]"),
         QStringLiteral("Prints the message hidden in the text. Every digit lies in two gaps in a row: a message\n"
                        "in which such a pair of gaps disagrees, or which fails its check, is damaged, and is\n"
                        "refused with the number of pairs that disagree, however whole it may look."),
         QList{QCommandLineOption(QStringLiteral("force"),
                                  QStringLiteral("Print a damaged message anyway, with a warning."))} +
             passphraseOptions(),
         viewMessage},
        {QStringLiteral("info"), QStringLiteral("[--passphrase-file FILE | --ask-passphrase] [--json] [INPUT]"),
         QStringLiteral("Prints what is known about the hidden message: who made it and when, and how much of the\n"
                        "text's room it takes."),
         QList{QCommandLineOption(QStringLiteral("json"), QStringLiteral("Print one JSON object."))} +
             passphraseOptions(),
         showInfo},
        {QStringLiteral("remove"),
         QStringLiteral("[-o OUT] [INPUT]"),
         QStringLiteral("Removes the hidden message: every gap between words becomes a single space.\n") +
             StreamingHelp,
         {outputOption()},
         removeMessage},
        {QStringLiteral("capacity"),
         QStringLiteral("[INPUT]"),
         QStringLiteral("Prints how many bits the text can hide, how many plain letters that is, and how many bytes\n"
                        "a protected message can hold; where that is more than the message limit of 1 MiB, says so."),
         {},
         showCapacity},
    };
}

// An option's names as they are typed: "-m (--message)", or "--force".
QString optionNames(const QCommandLineOption& option) {
    QStringList typed;
    for (const QString& name : option.names())
        typed.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    return typed.size() == 1 ? typed.first() : QStringLiteral("%1 (%2)").arg(typed.first(), typed.mid(1).join(u' '));
}

QCommandLineOption helpOption() {
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
}

// The parser's help without its own usage line, which cannot name a command.
QString optionsHelp(const QCommandLineParser& parser) {
    const QString text = parser.helpText();
    return text.sliced(text.indexOf(QLatin1Char('\n')) + 1);
}

QString toolHelp(const QCommandLineParser& parser) {
    QString text = QStringLiteral("Usage: %1 COMMAND [options] [INPUT]\n\n"
                                  "Hides a short message in the spacing between the words of a UTF-8 text.\n"
                                  "INPUT and OUT default to standard input and output; \"-\" names them too.\n"
                                  "%2\n\n"
                                  "Commands:\n")
                       .arg(ToolName, StreamingHelp);
    for (const Command& command : commands())
        text += QStringLiteral("  %1 %2\n").arg(command.name, command.synopsis);
    text += QStringLiteral("\nSee '%1 COMMAND --help' for each command.\n").arg(ToolName);
    return text + optionsHelp(parser) + QLatin1Char('\n') + ExitStatusHelp;
}

ExitStatus runCommand(const Command& command, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(helpOption());
    parser.addOptions(command.options);
    parser.addPositionalArgument(QStringLiteral("INPUT"),
                                 QStringLiteral("The text; standard input when absent or \"-\"."),
                                 QStringLiteral("[INPUT]"));
    if (!parser.parse(QStringList{ToolName + QLatin1Char(' ') + command.name} + arguments))
        throw usageError(parser.errorText());
    // An option given twice would otherwise be taken from its last place without a word.
    for (const QCommandLineOption& option : command.options) {
        if (parser.values(option.names().first()).size() > 1)
            throw usageError(QStringLiteral("%1 is given more than once").arg(optionNames(option)));
    }
    if (parser.isSet(QStringLiteral("help"))) {
        printOut(
            QStringLiteral("Usage: %1 %2 %3\n\n%4\n").arg(ToolName, command.name, command.synopsis, command.summary) +
            optionsHelp(parser) + QLatin1Char('\n') + ExitStatusHelp);
        return ExitStatus::Success;
    }
    return command.execute(parser);
}

// The arguments as text. One that is not UTF-8 is refused as a file that is not UTF-8 is: decoding would turn
// its bad bytes into replacement characters, and a message would lose them without a word.
QStringList decodedArguments(const QList<QByteArray>& arguments) {
    QStringList decoded;
    for (const QByteArray& argument : arguments) {
        const qsizetype bad = firstInvalidUtf8(argument);
        if (bad >= 0)
            throw usageError(QStringLiteral("argument '%1' is not valid UTF-8: bad byte sequence at byte offset %2")
                                 .arg(QString::fromUtf8(argument))
                                 .arg(bad));
        decoded.append(QString::fromUtf8(argument));
    }
    return decoded;
}

ExitStatus runTool(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addOption(helpOption());
    parser.addOption(
        QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version.")));
    parser.addPositionalArgument(QStringLiteral("COMMAND"), QStringLiteral("add, view, info, remove or capacity."));
    if (!parser.parse(arguments))
        throw usageError(parser.errorText());
    if (parser.isSet(QStringLiteral("version"))) {
        printOut(QStringLiteral("%1 %2\n").arg(ToolName, platform::AppIdentity::versionText()));
        return ExitStatus::Success;
    }
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(QStringLiteral("help"))) {
        printOut(toolHelp(parser));
        return ExitStatus::Success;
    }
    if (positional.isEmpty())
        throw usageError(QStringLiteral("no command given; see '%1 --help'").arg(ToolName));
    for (const Command& command : commands()) {
        if (command.name == positional.first())
            return runCommand(command, positional.mid(1));
    }
    throw usageError(QStringLiteral("unknown command '%1'; see '%2 --help'").arg(positional.first(), ToolName));
}

// A text too long to hold ends the run as unreadable input does; whatever -o names is left as it was.
int outOfMemory() {
    printError(QStringLiteral("not enough memory for this text"));
    return static_cast<int>(ExitStatus::UsageOrInput);
}

} // namespace

int run(const QList<QByteArray>& arguments) {
    try {
        return static_cast<int>(runTool(decodedArguments(arguments)));
    } catch (const ToolError& error) {
        printError(error.text);
        return static_cast<int>(error.status);
    } catch (const std::bad_alloc&) {
        return outOfMemory();
    } catch (const std::length_error&) {
        return outOfMemory();
    } catch (const std::exception& failure) {
        // Any other failure, such as libsodium that cannot start or a temporary file that cannot be used, ends
        // the run with its own text.
        printError(QString::fromLocal8Bit(failure.what()));
        return static_cast<int>(ExitStatus::UsageOrInput);
    }
}

} // namespace hushlattice::cli
