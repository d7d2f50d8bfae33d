#pragma once

#include "cli/Passphrase.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hushlattice::cli {

// What the command line asks for, one typed request per command, parsed once: the commands never see the parser,
// and every rule of the options has been checked. INPUT and OUT are "-" for standard input and output when they
// are absent.

struct AddRequest {
    std::string input;
    std::optional<std::string> message;     // -m TEXT; never with messageFile
    std::optional<std::string> messageFile; // --message-file FILE
    std::string output = "-";
    bool strict = false;
    PassphraseSource passphrase;
};

struct ViewRequest {
    std::string input;
    bool force = false;
    bool noRepair = false; // a damaged message is refused, not repaired
    PassphraseSource passphrase;
};

struct InfoRequest {
    std::string input;
    bool json = false;
    bool noRepair = false;
    PassphraseSource passphrase;
};

struct RepairRequest {
    std::string input;
    std::string output = "-";
};

struct RemoveRequest {
    std::string input;
    std::string output = "-";
};

struct CapacityRequest {
    std::string input;
};

// The tool's or a command's help, to be printed as it stands.
struct HelpRequest {
    std::string text;
};

struct VersionRequest {};

using Request = std::variant<AddRequest, ViewRequest, InfoRequest, RepairRequest, RemoveRequest, CapacityRequest,
                             HelpRequest, VersionRequest>;

// The request that the arguments make, as the system gave them (the program's name first). Throws a ToolError with
// ExitStatus::UsageOrInput for arguments that make none: an argument that is not UTF-8, an unknown command or
// option, an option without its value, with an empty one or with one it takes none of, an option given twice, two
// options that exclude each other, more than one INPUT, the message and the text both on standard input, or a
// passphrase file that cannot be opened.
Request parseArguments(const std::vector<std::string>& arguments);

} // namespace hushlattice::cli
