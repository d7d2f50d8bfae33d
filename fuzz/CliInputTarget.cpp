// A cover file as the command-line tool takes it in: any bytes. A file that is not UTF-8 is refused; any other
// comes back from writing a message with nothing changed but the spaces of its gaps, and reads back as exactly
// the text that the engine wrote. A message of carried characters reads back with its line breaks.
//
// Input: the cover file, a zero byte, the message in UTF-8.

#include "cli/CoverText.h"
#include "cli/Message.h"
#include "cli/ToolError.h"
#include "cli/Utf8.h"
#include "fuzz/FixedPlatform.h"
#include "fuzz/FuzzInput.h"
#include "hushlattice/HushLatticeText.h"
#include "platform/CarriedText.h"
#include "platform/LineBreaks.h"

#include <memory>
#include <optional>
#include <string_view>

using namespace hushlattice;
using namespace hushlattice::cli;
using namespace hushlattice::fuzz;

namespace {

const QString kSourceName = QStringLiteral("input");

bool IsLineEnd(std::string_view bytes, std::size_t index) {
    return bytes[index] == '\n' || (bytes[index] == '\r' && index + 1 < bytes.size() && bytes[index + 1] == '\n');
}

// The file with every run of spaces between two other characters of a line cut to one space: what writing may
// not change. Runs at the start or end of a line keep their length.
std::string GapsClosed(std::string_view bytes) {
    std::string closed;
    for (std::size_t index = 0; index < bytes.size();) {
        std::size_t end = index;
        while (end < bytes.size() && bytes[end] == ' ')
            ++end;
        if (end == index) {
            closed += bytes[index++];
            continue;
        }
        const bool gap = index > 0 && bytes[index - 1] != '\n' && end < bytes.size() && !IsLineEnd(bytes, end);
        closed.append(gap ? 1 : end - index, ' ');
        index = end;
    }
    return closed;
}

// A message as the tool shows it after reading it back: line breaks as LF, outer spaces trimmed.
QString AsShown(QString message) {
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    message.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    qsizetype begin = 0;
    qsizetype end = message.size();
    while (begin < end && message[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && message[end - 1] == QLatin1Char(' '))
        --end;
    return message.sliced(begin, end - begin);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    if (split == std::string_view::npos)
        return 0;
    const std::string_view file = input.substr(0, split);
    const std::string_view messageBytes = input.substr(split + 1);
    const QString message = QString::fromUtf8(messageBytes.data(), qsizetype(messageBytes.size()));

    std::optional<CoverText> cover;
    const bool valid = firstInvalidUtf8(QByteArrayView(file.data(), qsizetype(file.size()))) < 0;
    try {
        cover.emplace(QByteArrayView(file.data(), qsizetype(file.size())), kSourceName);
    } catch (const ToolError&) {
        Require(!valid);
        return 0;
    }
    Require(valid);

    const auto platform = std::make_shared<FixedPlatform>(u"HushLattice", DateValue{2004, 3, 12, 14, 5});
    HushLatticeText writer(platform);
    const std::u16string engineText = cover->takeEngineText();
    writer.SetMainText(engineText);
    Require(writer.MainText() == engineText);
    const std::u16string engineMessage = toEngineText(message);
    const std::int32_t required = writer.BitsRequired(engineMessage);
    const std::int32_t available = writer.BitsAvailable();
    writer.SetMessage(engineMessage);

    const QByteArray written = cover->toBytes(writer.MainText());
    const std::string_view writtenBytes(written.constData(), std::size_t(written.size()));
    Require(GapsClosed(writtenBytes) == GapsClosed(file));
    if (required > available)
        Require(writtenBytes == file);
    Require(CoverText(written, kSourceName).takeEngineText() == writer.MainText());

    if (required == 0 || writer.messageBlockBits(engineMessage) > available ||
        !uncarriedCharacters(writer, message).isEmpty())
        return 0;
    HushLatticeText reader(platform);
    reader.SetMainText(writer.MainText());
    Require(fromEngineText(reader.Message()) == AsShown(message));
    return 0;
}
