/*
 * Turns the tool's argument vector into one request value. Every argument is first checked to be
 * UTF-8. The tool-level options (-h, -v) are then read with the Tool grammar up to the first
 * non-option, which must name one of the six commands. The rest is parsed again with the Command
 * grammar by a CommandLine whose options are bound to fields of that command's request struct.
 * Each parse reads the whole line before it checks for unknown, repeated, empty-valued and
 * mutually exclusive options, and `complete` then adds the checks that span fields. Help is built
 * from the same specs and bindings, so it lists exactly the options bound, in binding order.
 */
#include "cli/Arguments.h"

#include "cli/ToolError.h"
#include "cli/Utf8.h"
#include "text/Unicode.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace hushlattice::cli {

namespace {

// Appended to the tool's help and to each command's help, so every help page ends with the same
// table.
const std::string kExitStatusHelp = "Exit status:\n"
                                    "  0  success\n"
                                    "  1  the text holds no hidden message\n"
                                    "  2  usage error, input that cannot be read, output that cannot be\n"
                                    "     written, or not enough memory for the text\n"
                                    "  3  the message does not fit in the text\n"
                                    "  4  the hidden message is corrupt and no repair proved it: it\n"
                                    "     failed its check, the text ends before its check, a pair of\n"
                                    "     gaps in it disagrees, or its check was found and the message\n"
                                    "     could not be read\n"
                                    "  5  the message is protected and was not opened: no passphrase,\n"
                                    "     a wrong one, or damage; or a passphrase for a plain message\n"
                                    "     that is not damaged\n";

// Shared by the tool help and the add, repair and remove summaries.
const std::string kStreamingHelp =
    "The text streams through in blocks, so a text of any length takes little memory; a long\n"
    "stretch that must wait (what a pipe delivers before add knows that the message fits, all\n"
    "that it delivers to repair, which reads the text to its end before it writes, or a blank\n"
    "end that add, repair or remove cannot hold as one repeating pattern) waits in a temporary\n"
    "file under $TMPDIR. A failure found late in the text (bad UTF-8 far in) ends the run with a\n"
    "non-zero exit status after part of the text was written to standard output; a file named\n"
    "with -o is left as it was.";

// An option as it is typed and documented; one without a value name is a flag.
struct OptionSpec {
    char shortName; // 0 for none
    std::string_view longName;
    std::string_view valueName;
    std::string_view description;

    // Whether an option takes a value comes only from a non-empty valueName: kStrictOption has {}
    // and is a flag, while kOutputOption has "OUT" and needs a value.
    bool takesValue() const { return !valueName.empty(); }
};

const OptionSpec kHelpOption{'h', "help", {}, "Show this help."};
const OptionSpec kVersionOption{'v', "version", {}, "Show the version."};
const OptionSpec kMessageOption{'m', "message", "TEXT",
                                "The message. Other users of the machine can read a command line: give a protected "
                                "message from a file or on standard input."};
const OptionSpec kMessageFileOption{0, "message-file", "FILE", "Read the message from FILE (UTF-8, at most 1 MiB)."};
const OptionSpec kOutputOption{'o', "output", "OUT",
                               "Write the text to OUT instead of standard output (\"-\"). A file is replaced only on "
                               "success and keeps its permissions; a FIFO, a device or /dev/fd/N is written into."};
const OptionSpec kStrictOption{0, "strict", {}, "Refuse a message with characters that cannot be hidden."};
const OptionSpec kForceOption{0, "force", {}, "Print a damaged message anyway, with a warning."};
const OptionSpec kJsonOption{0, "json", {}, "Print one JSON object."};
const OptionSpec kNoRepairOption{0, "no-repair", {}, "Refuse a damaged message instead of repairing it."};
const OptionSpec kPassphraseFileOption{0, "passphrase-file", "FILE",
                                       "Read the passphrase from FILE: its bytes without one final line break."};
const OptionSpec kAskPassphraseOption{0, "ask-passphrase", {}, "Ask for the passphrase on the terminal, without echo."};

// Two options that exclude each other, and the error that says so.
struct Exclusion {
    // Held by reference because bindingOf matches specs by address, so these must be the same
    // objects that flag or value bound.
    const OptionSpec& first;
    const OptionSpec& second;
    std::string_view text;
};

// Bound only for add; view and info get kPassphraseSources through passphrase().
const Exclusion kMessageSources{kMessageOption, kMessageFileOption,
                                "give the message either with --message or with --message-file, not both"};
const Exclusion kPassphraseSources{kPassphraseFileOption, kAskPassphraseOption,
                                   "give the passphrase either with --passphrase-file or with --ask-passphrase"};

// How the options of a command line are told apart from its arguments.
enum class Grammar {
    // Before the command: single letters may be run together (-hv), and the first argument ends the options.
    Tool,
    // After it: a single dash may start a long name (-force), and options and arguments mix.
    Command,
};

// One command line's options and arguments, bound to the fields of a request and read in one pass, which checks
// every rule of its options: each known and given at most once, a flag without a value, a value option with one
// that is not empty, and no two that exclude each other. "--name=value" gives a value too; the argument after a
// value option is its value, whatever it looks like; "--" ends the options.
class CommandLine {
public:
    CommandLine(Grammar grammar, std::string_view argumentName, std::string_view argumentDescription)
        : grammar_(grammar), argumentName_(argumentName), argumentDescription_(argumentDescription) {}

    // The lambda keeps a reference to the field, so the field must outlive parse; commandRequest
    // keeps its Fields in its own frame across the parse.
    void flag(const OptionSpec& spec, bool& set) {
        bindings_.push_back({&spec, [&set](std::string_view) { set = true; }});
    }
    // Field is a std::string with its default, or a std::optional<std::string>.
    template <class Field> void value(const OptionSpec& spec, Field& field) {
        // Each occurrence overwrites the field, and for a std::optional it also makes it engaged;
        // repeats are refused afterwards by checkRules.
        bindings_.push_back({&spec, [&field](std::string_view given) { field = std::string(given); }});
    }
    // Binds both passphrase sources and the rule that only one of them be given; add, view and
    // info call it.
    void passphrase(PassphraseSource& source) {
        value(kPassphraseFileOption, source.file);
        flag(kAskPassphraseOption, source.ask);
        exclusions_.push_back(&kPassphraseSources);
    }
    void exclusive(const Exclusion& exclusion) { exclusions_.push_back(&exclusion); }

    // Throws a usage error for the first rule broken.
    void parse(const std::vector<std::string>& arguments);

    const std::vector<std::string>& arguments() const { return arguments_; }

    // The options and the argument documented, in the order they were bound.
    std::string help() const;

private:
    struct Binding {
        const OptionSpec* spec;
        std::function<void(std::string_view)> take;
        // Counted over the whole line, so a repeat is reported after parsing rather than at its
        // second occurrence.
        int given = 0;
        // Sticky: one empty value among several occurrences is enough to refuse the option.
        bool emptyValue = false;
    };

    Binding* find(std::string_view name);
    const Binding& bindingOf(const OptionSpec& spec) const;
    // Takes one option as typed, with its value if it has one.
    static void give(Binding& binding, std::string_view typed, std::optional<std::string_view> value);
    void checkRules(const std::vector<std::string>& unknown) const;

    Grammar grammar_;
    std::string_view argumentName_;
    std::string_view argumentDescription_;
    std::vector<Binding> bindings_;
    std::vector<const Exclusion*> exclusions_;
    std::vector<std::string> arguments_;
};

// An option as its errors name it: "-m (--message)", or "--strict".
std::string displayName(const OptionSpec& spec) {
    const std::string longName = "--" + std::string(spec.longName);
    // kMessageOption gives "-m (--message)" and kStrictOption gives "--strict".
    return spec.shortName ? std::string("-") + spec.shortName + " (" + longName + ')' : longName;
}

CommandLine::Binding* CommandLine::find(std::string_view name) {
    for (Binding& binding : bindings_) {
        // A long name must match in full, and a one-character name also matches a short letter, so
        // a typed "m" finds kMessageOption whether it came from "-m" or "--m".
        if (name == binding.spec->longName || (name.size() == 1 && name[0] == binding.spec->shortName))
            return &binding;
    }
    return nullptr;
}

const CommandLine::Binding& CommandLine::bindingOf(const OptionSpec& spec) const {
    // Compared by address, not by name.
    return *std::find_if(bindings_.begin(), bindings_.end(),
                         [&spec](const Binding& binding) { return binding.spec == &spec; });
}

void CommandLine::give(Binding& binding, std::string_view typed, std::optional<std::string_view> value) {
    // A flag given "=value" and a value option left without one are refused here, at the moment
    // they are met.
    if (!binding.spec->takesValue() && value)
        throw usageError("Unexpected value after '" + std::string(typed) + "'.");
    if (binding.spec->takesValue() && !value)
        throw usageError("Missing value after '" + std::string(typed) + "'.");
    ++binding.given;
    binding.emptyValue = binding.emptyValue || (value && value->empty());
    // A flag receives an empty view, which its lambda ignores.
    binding.take(value.value_or(std::string_view()));
}

void CommandLine::parse(const std::vector<std::string>& arguments) {
    std::vector<std::string> unknown;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // Everything after "--" is an argument, even text that starts with a dash.
        if (argument == "--") {
            arguments_.insert(arguments_.end(), arguments.begin() + std::ptrdiff_t(index) + 1, arguments.end());
            break;
        }
        // A lone "-" is shorter than 2, so it counts as an argument (standard input). Under the
        // Tool grammar the first argument ends the options, and the rest, including the command's
        // own options, is handed on untouched.
        if (argument.size() < 2 || argument[0] != '-') {
            if (grammar_ == Grammar::Tool) {
                arguments_.insert(arguments_.end(), arguments.begin() + std::ptrdiff_t(index), arguments.end());
                break;
            }
            arguments_.push_back(argument);
            continue;
        }
        // Under the Tool grammar "-hv" gives -h and then -v. Each letter is looked up as a short
        // name and given no value, so a value option in such a run would be refused as missing its
        // value.
        if (argument[1] != '-' && grammar_ == Grammar::Tool) {
            for (const char letter : std::string_view(argument).substr(1)) {
                const std::string_view name(&letter, 1);
                if (Binding* binding = find(name))
                    give(*binding, '-' + std::string(name), std::nullopt);
                else
                    unknown.emplace_back(name);
            }
            continue;
        }
        // Drops "--" or a single "-", so under the Command grammar "-force" and "--force" both
        // name the force option, and "-m" becomes "m".
        const std::string_view typed = std::string_view(argument).substr(argument[1] == '-' ? 2 : 1);
        const std::size_t equals = typed.find('=');
        Binding* binding = find(typed.substr(0, equals));
        if (!binding) {
            unknown.emplace_back(typed.substr(0, equals));
            continue;
        }
        // Keeps the dashes for error messages: "--message=x" is reported as "--message".
        const std::string_view asTyped = std::string_view(argument).substr(0, argument.find('='));
        // The value comes from after "=" (an empty one is refused later), not at all for a flag,
        // or from the next argument whatever it is: "-m --strict" sets the message to "--strict".
        if (equals != std::string_view::npos)
            give(*binding, asTyped, typed.substr(equals + 1));
        else if (!binding->spec->takesValue())
            give(*binding, asTyped, std::nullopt);
        else if (++index < arguments.size())
            give(*binding, asTyped, arguments[index]);
        else
            throw usageError("Missing value after '" + argument + "'.");
    }
    // Rules are checked only after the whole line is read, so every unknown option is reported in
    // one error.
    checkRules(unknown);
}

void CommandLine::checkRules(const std::vector<std::string>& unknown) const {
    // One unknown name gets its own wording; ["x", "y"] gives "Unknown options: x, y.".
    if (unknown.size() == 1)
        throw usageError("Unknown option '" + unknown.front() + "'.");
    if (!unknown.empty()) {
        std::string names;
        for (const std::string& name : unknown)
            names += (names.empty() ? "" : ", ") + name;
        throw usageError("Unknown options: " + names + '.');
    }
    // The rules run in a fixed order (unknown, repeated, empty value, exclusion), and the first
    // one broken is the error thrown.
    for (const Binding& binding : bindings_) {
        if (binding.given > 1)
            throw usageError(displayName(*binding.spec) + " is given more than once");
    }
    // In a script an empty "$NAME" would otherwise pass unseen, or take the next argument's place.
    for (const Binding& binding : bindings_) {
        if (binding.emptyValue)
            throw usageError(displayName(*binding.spec) + " is given an empty value");
    }
    for (const Exclusion* exclusion : exclusions_) {
        if (bindingOf(exclusion->first).given && bindingOf(exclusion->second).given)
            throw usageError(std::string(exclusion->text));
    }
}

// A name column and its description beside it, wrapped at spaces to lines of 79 characters.
std::string describedName(const std::string& name, std::size_t nameWidth, std::string_view description) {
    // Room for the description after the two-space indent, the name column and one space; a
    // nameWidth of 30 leaves 46 characters.
    const std::size_t room = 79 - (2 + nameWidth + 1);
    std::string text;
    bool first = true;
    while (!description.empty()) {
        std::size_t end = description.size();
        if (end > room) {
            // Breaks at the last space at or before room. If there is none, or only one at
            // position 0, the line is cut hard at room, through a word.
            end = description.rfind(' ', room);
            if (end == std::string_view::npos || end == 0)
                end = room;
        }
        // The name shows only on the first line; continuation lines pad the column with spaces.
        const std::string column = first ? name : std::string();
        text += "  " + column + std::string(nameWidth - column.size(), ' ') + ' ' +
                std::string(description.substr(0, end)) + '\n';
        description.remove_prefix(end);
        // Drops the one space at the break, so a continuation line starts with a word.
        if (!description.empty() && description.front() == ' ')
            description.remove_prefix(1);
        first = false;
    }
    return text;
}

std::string CommandLine::help() const {
    std::vector<std::string> names;
    for (const Binding& binding : bindings_) {
        const OptionSpec* spec = binding.spec;
        // Builds, for example, "-m, --message <TEXT>", or "--strict" for a flag without a short
        // letter.
        std::string name = spec->shortName ? std::string("-") + spec->shortName + ", " : std::string();
        name += "--" + std::string(spec->longName);
        if (spec->takesValue())
            name += " <" + std::string(spec->valueName) + '>';
        names.push_back(std::move(name));
    }
    std::size_t width = argumentName_.size();
    for (const std::string& name : names)
        width = std::max(width, name.size());
    // One column wider than the longest name or argument name, capped at 50 so the descriptions
    // keep some room.
    width = std::min<std::size_t>(50, width + 1);
    std::string text = "\nOptions:\n";
    for (std::size_t index = 0; index < bindings_.size(); ++index)
        text += describedName(names[index], width, bindings_[index].spec->description);
    // The argument is described after the options, in the same column width.
    return text + "\nArguments:\n" + describedName(std::string(argumentName_), width, argumentDescription_);
}

struct Command {
    std::string_view name;
    std::string_view synopsis;
    // A std::string because some summaries are concatenated with kStreamingHelp at static
    // initialisation.
    std::string summary;
};

const Command kAdd{"add",
                   "[-m TEXT | --message-file FILE] [--passphrase-file FILE | --ask-passphrase] [-o OUT] [--strict] "
                   "[INPUT]",
                   "Hides a message in the spacing of the text. Without --message or --message-file the message\n"
                   "is read from standard input, and INPUT must then be a file. Nothing is written before the\n"
                   "text is known to hold the message. A protected message stays off the command line, where\n"
                   "other users of the machine could read it while the passphrase is asked for:\n"
                   "  hushlattice-cli add --message-file secret.txt --ask-passphrase -o hidden.txt cover.txt\n" +
                       kStreamingHelp};
const Command kView{"view", "[--passphrase-file FILE | --ask-passphrase] [--force] [--no-repair] [INPUT]",
                    "Prints the message hidden in the text. Every digit lies in two gaps in a row: a message\n"
                    "in which such a pair of gaps disagrees, or which fails its check, is damaged. A damaged\n"
                    "message that a repair finds as written, proven by the check that follows it in the\n"
                    "text, is printed, and what was repaired is said on standard error; any other is\n"
                    "refused with the number of pairs that disagree, however whole it may look."};
const Command kInfo{"info", "[--passphrase-file FILE | --ask-passphrase] [--json] [--no-repair] [INPUT]",
                    "Prints what is known about the hidden message: who made it and when, how much of the\n"
                    "text's room it takes, and what a repair set right."};
const Command kRepair{"repair", "[-o OUT] [INPUT]",
                      "Writes the text with its spacing set right: a damaged message that a repair finds as\n"
                      "written, proven by the check that follows it in the text, is written into the gaps\n"
                      "again, so that the next reader needs no repair, and what was repaired is said on\n"
                      "standard error. A text whose message is not damaged is written as it is; one whose\n"
                      "message cannot be repaired is refused, and nothing is written.\n" +
                          kStreamingHelp};
const Command kRemove{"remove", "[-o OUT] [INPUT]",
                      "Removes the hidden message: every gap between words becomes a single space.\n" + kStreamingHelp};
const Command kCapacity{"capacity", "[INPUT]",
                        "Prints how many bits the text can hide, how many plain letters that is, and how many bytes\n"
                        "a protected message can hold; where that is more than the message limit of 1 MiB, says so."};

// This order is the order of the tool help's command list and of the lookup in parseArguments.
const Command* const Commands[] = {&kAdd, &kView, &kInfo, &kRepair, &kRemove, &kCapacity};

// What a request needs besides its options' own rules, checked before any work: the passphrase file opened, and
// for add the message and the text not both on standard input.
void complete(PassphraseSource& passphrase) {
    // Only --passphrase-file is opened here; --ask-passphrase is left as a flag for later.
    if (passphrase.file)
        passphrase.opened = openPassphraseFile(*passphrase.file);
}

void complete(AddRequest& add) {
    // The message comes from standard input when neither -m nor --message-file is given, or when
    // --message-file is "-". With INPUT also "-" (its default), both would read the same stream:
    // "add" alone is refused, while "add cover.txt" passes.
    if (!add.message && add.messageFile.value_or("-") == "-" && add.input == "-")
        throw usageError("the message is read from standard input, so INPUT must be a file");
    complete(add.passphrase);
}

void complete(ViewRequest& view) {
    complete(view.passphrase);
}

void complete(InfoRequest& info) {
    complete(info.passphrase);
}

// Repair, remove and capacity have nothing beyond their options' own rules.
void complete(RepairRequest&) {}

void complete(RemoveRequest&) {}

void complete(CapacityRequest&) {}

// Parses a command's arguments into its request, whose fields bind reads: its help when asked for, and otherwise
// the request with its INPUT.
template <class Fields, class Bind>
Request commandRequest(const Command& command, const std::vector<std::string>& arguments, Bind bind) {
    // Default-constructed, so the defaults stay for options that are not given; bind ties the
    // options to these fields before the parse.
    Fields fields;
    bool help = false;
    CommandLine line(Grammar::Command, "INPUT", "The text; standard input when absent or \"-\".");
    // Bound first, so --help is listed first in the command's help.
    line.flag(kHelpOption, help);
    bind(line, fields);
    line.parse(arguments);
    // Reached only when parse threw nothing: "--help" together with an unknown option is still a
    // usage error. With help, the INPUT count and complete are skipped.
    if (help)
        return HelpRequest{"Usage: " + std::string(kToolName) + ' ' + std::string(command.name) + ' ' +
                           std::string(command.synopsis) + "\n\n" + command.summary + '\n' + line.help() + '\n' +
                           kExitStatusHelp};
    const std::vector<std::string>& inputs = line.arguments();
    // At most one INPUT; the extras are named in the error.
    if (inputs.size() > 1) {
        std::string extra;
        for (auto input = inputs.begin() + 1; input != inputs.end(); ++input)
            extra += (extra.empty() ? "" : " ") + *input;
        throw usageError("too many arguments: " + extra);
    }
    // An absent INPUT becomes "-", which complete(AddRequest&) relies on.
    fields.input = inputs.empty() ? "-" : inputs.front();
    complete(fields);
    return fields;
}

Request parseCommand(const Command& command, const std::vector<std::string>& arguments) {
    // Commands are told apart by address, since each is one of the static Command objects.
    if (&command == &kAdd)
        return commandRequest<AddRequest>(command, arguments, [](CommandLine& line, AddRequest& add) {
            line.value(kMessageOption, add.message);
            line.value(kMessageFileOption, add.messageFile);
            line.value(kOutputOption, add.output);
            line.flag(kStrictOption, add.strict);
            line.passphrase(add.passphrase);
            line.exclusive(kMessageSources);
        });
    if (&command == &kView)
        return commandRequest<ViewRequest>(command, arguments, [](CommandLine& line, ViewRequest& view) {
            line.flag(kForceOption, view.force);
            line.flag(kNoRepairOption, view.noRepair);
            line.passphrase(view.passphrase);
        });
    if (&command == &kInfo)
        return commandRequest<InfoRequest>(command, arguments, [](CommandLine& line, InfoRequest& info) {
            line.flag(kJsonOption, info.json);
            line.flag(kNoRepairOption, info.noRepair);
            line.passphrase(info.passphrase);
        });
    if (&command == &kRepair)
        return commandRequest<RepairRequest>(command, arguments, [](CommandLine& line, RepairRequest& repair) {
            line.value(kOutputOption, repair.output);
        });
    if (&command == &kRemove)
        return commandRequest<RemoveRequest>(command, arguments, [](CommandLine& line, RemoveRequest& remove) {
            line.value(kOutputOption, remove.output);
        });
    // Capacity is the remaining case; it binds nothing beyond --help.
    return commandRequest<CapacityRequest>(command, arguments, [](CommandLine&, CapacityRequest&) {});
}

std::string toolHelp(const CommandLine& line) {
    std::string text = "Usage: " + std::string(kToolName) +
                       " COMMAND [options] [INPUT]\n\n"
                       "Hides a short message in the spacing between the words of a UTF-8 text.\n"
                       "INPUT and OUT default to standard input and output; \"-\" names them too.\n" +
                       kStreamingHelp + "\n\nCommands:\n";
    for (const Command* command : Commands)
        text += "  " + std::string(command->name) + ' ' + std::string(command->synopsis) + '\n';
    text += "\nSee '" + std::string(kToolName) + " COMMAND --help' for each command.\n";
    // line.help here documents -h, -v and the COMMAND argument of the tool-level line.
    return text + line.help() + '\n' + kExitStatusHelp;
}

// One that is not UTF-8 is refused as a file that is not UTF-8 is: decoding would turn its bad bytes into
// replacement characters, and a message would lose them without a word.
void requireUtf8(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        // The error shows the argument decoded and re-encoded, so its bad bytes appear as
        // replacement characters, along with the offset of the first bad byte.
        const text::Utf8Check check = text::checkUtf8(argument);
        if (!check.ok())
            throw usageError("argument '" + text::toUtf8(text::fromUtf8(argument)) +
                             "' is not valid UTF-8: bad byte sequence at byte offset " + std::to_string(check.offset));
    }
}

} // namespace

Request parseArguments(const std::vector<std::string>& arguments) {
    requireUtf8(arguments);
    bool help = false;
    bool version = false;
    CommandLine line(Grammar::Tool, "COMMAND", "add, view, info, repair, remove or capacity.");
    line.flag(kHelpOption, help);
    line.flag(kVersionOption, version);
    // Skips argv[0], the program name; an empty vector skips nothing.
    line.parse(std::vector<std::string>(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end()));
    // Version is checked before help, so "-hv" prints the version.
    if (version)
        return VersionRequest{};
    if (help)
        return HelpRequest{toolHelp(line)};
    const std::vector<std::string>& positional = line.arguments();
    if (positional.empty())
        throw usageError("no command given; see '" + std::string(kToolName) + " --help'");
    for (const Command* command : Commands) {
        // The command name must match exactly; what follows it is parsed with the Command grammar.
        if (command->name == positional.front())
            return parseCommand(*command, std::vector<std::string>(positional.begin() + 1, positional.end()));
    }
    throw usageError("unknown command '" + positional.front() + "'; see '" + std::string(kToolName) + " --help'");
}

} // namespace hushlattice::cli
