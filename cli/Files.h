#pragma once

#include "cli/Descriptor.h"
#include "cli/Sink.h"
#include "cli/StopSignals.h"
#include "cli/ToolError.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>

namespace hushlattice::cli {

// A source of bytes as the user named it: a file, or "-" (and an absent argument) for standard input.
struct Source {
    std::string path; // "-" for standard input

    bool isStandardInput() const { return path == "-"; }
    std::string displayName() const;
};

// Opens each of the standard descriptors that is closed at start on /dev/null, so that no file the tool opens
// later takes its number and is taken for it. Each is opened the other way round from its use (standard input for
// writing, standard output and error for reading), so that using it still fails as on a closed descriptor, with
// "Bad file descriptor". Throws a ToolError when one cannot be opened.
void holdClosedStandardDescriptors();

// Reads the whole source as text, to its end however slowly a pipe delivers it. With a limit, reads at most
// limit + 1 bytes, so the caller can tell that it is over. Throws a ToolError when the source cannot be read or
// holds a NUL byte, which no UTF-8 text holds (a UTF-16 text would otherwise pass for UTF-8).
std::string readText(const Source& source, std::int64_t limit = -1);

// The error for a source that holds a NUL byte, at its offset.
ToolError nulByteError(const std::string& sourceName, std::int64_t offset);

// Opens a source for reading, standard input included. Throws a ToolError when it cannot.
int openSource(const Source& source);

// Reads at most size bytes from a descriptor into data, as many as are there: 0 only at the end. Throws a
// ToolError naming the source when the read fails.
std::size_t readSome(int descriptor, char* data, std::size_t size, const std::string& name);

// A descriptor that the tool holds, such as its standard output, under the name that its errors give it.
class DescriptorSink final : public Sink {
public:
    DescriptorSink(int descriptor, std::string name) : descriptor_(descriptor), name_(std::move(name)) {}

    void write(std::string_view bytes) override;

private:
    int descriptor_;
    std::string name_;
};

// Where a command writes its text, opened before the text is read so that a target that cannot be written is
// refused before the work. What the target's name points at decides how it is written:
// - "-": the standard output that the run was given;
// - a name for a descriptor the tool already holds (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N): that
//   descriptor, in the mode the shell opened it with (appending stays appending);
// - an existing file that is not a regular file (a FIFO, a device): written straight into, never replaced;
// - a regular file or a new one: a temporary file beside it, which replaces it only on commit(), with the
//   replaced file's permission bits (and its owner and group where the user may set them). A read-only file is
//   refused unless the user is root. The temporary file is removed when the run fails, and when it is stopped
//   by any signal that a handler can see. A link
//   is followed, to the file it points at, which is made when it does not exist.
class OutputTarget {
public:
    OutputTarget(const std::string& path, Sink& standardOutput);
    ~OutputTarget();
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    // Each throws a ToolError with the system's reason (a full disk says "No space left on device").
    void write(std::string_view bytes);
    void commit();

private:
    [[noreturn]] void fail(const char* what) const;
    // replaced is the file that the temporary file replaces, or null for a new file.
    void keepModeAndOwner(const struct stat* replaced);
    // Closes what this target opened and removes its temporary file, if any.
    void discard();
    // Removes the temporary file of the target given, on a stop signal.
    static void removeTemporary(const void* target);

    std::string name_;
    Sink* standardOutput_ = nullptr; // for "-"
    int descriptor_ = -1;
    bool ownsDescriptor_ = false;
    // For a replaced or new file: the folder that holds it, open, and in that folder the file's name, where the
    // temporary file goes on commit(), and the temporary file's name.
    Descriptor folder_;
    std::string finalName_;
    std::string temporaryName_;
    std::optional<UndoneOnStop> removedOnStop_; // while temporaryName_ names a file
};

} // namespace hushlattice::cli
