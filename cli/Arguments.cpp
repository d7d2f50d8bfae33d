#include "cli/Arguments.h"

#include "cli/ToolError.h"
#include "cli/Utf8.h"
#include "text/Unicode.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string_view>

namespace hushlattice::cli {

namespace {

const std::string ExitStatusHelp = "Exit status:\n"
                                   "  0  success\n"
                                   "  1  the text holds no hidden message\n"
                                   "  2  usage error, input that cannot be read, output that cannot be\n"
                                   "     written, or not enough memory for the text\n"
                                   "  3  the message does not fit in the text\n"
                                   "  4  the hidden message is corrupt: it failed its check, or a pair\n"
                                   "     of gaps in it disagrees\n"
                                   "  5  the message is protected and was not opened: no passphrase,\n"
                                   "     a wrong one, or damage; or a passphrase for a plain message\n"
                                   "     that is not damaged\n";

const std::string StreamingHelp =
    "The text streams through in blocks, so a text of any length takes little memory; a long\n"
    "stretch that must wait (a long blank end, or what a pipe delivers before add knows that the\n"
    "message fits) waits in a temporary file under $TMPDIR. A failure found late in the text (bad\n"
    "UTF-8 far in) ends the run with a non-zero exit status after part of the text was written to\n"
    "standard output; a file named with -o is left as it was.";

// An option as it is typed and documented; one without a value name is a flag.
struct OptionSpec {
    char shortName; // 0 for none
    std::string_view longName;
    std::string_view valueName;
    std::string_view description;

    bool takesValue() const { return !valueName.empty(); }
};

const OptionSpec HelpOption{'h', "help", {}, "Show this help."};
const OptionSpec VersionOption{'v', "version", {}, "Show the version."};
const OptionSpec MessageOption{'m', "message", "TEXT", "The message."};
const OptionSpec MessageFileOption{0, "message-file", "FILE", "Read the message from FILE (UTF-8, at most 1 MiB)."};
const OptionSpec OutputOption{'o', "output", "OUT",
                              "Write the text to OUT instead of standard output (\"-\"). A file is replaced only on "
                              "success and keeps its permissions; a FIFO, a device or /dev/fd/N is written into."};
const OptionSpec StrictOption{0, "strict", {}, "Refuse a message with characters that cannot be hidden."};
const OptionSpec ForceOption{0, "force", {}, "Print a damaged message anyway, with a warning."};
const OptionSpec JsonOption{0, "json", {}, "Print one JSON object."};
const OptionSpec PassphraseFileOption{0, "passphrase-file", "FILE",
                                      "Read the passphrase from FILE: its bytes without one final line break."};
const OptionSpec AskPassphraseOption{0, "ask-passphrase", {}, "Ask for the passphrase on the terminal, without echo."};

// How the options of a command line are told apart from its arguments.
enum class Grammar {
    // Before the command: single letters may be run together (-hv), and the first argument ends the options.
    Tool,
    // After it: a single dash may start a long name (-force), and options and arguments mix.
    Command,
};

// One command line's options and arguments, bound to the fields of a request. A pre-pass reads the options as the
// tool always has, with its own texts for what it refuses; CLI11 then fills the fields from the options in one
// spelling (--name and --name=value) and the arguments after "--".
class CommandLine {
public:
    CommandLine(Grammar grammar, std::string_view argumentName, std::string_view argumentDescription)
        : grammar_(grammar), argumentName_(argumentName), argumentDescription_(argumentDescription) {
        app_.set_help_flag();
        app_.add_option("arguments", arguments_);
    }

    void flag(const OptionSpec& spec, bool& set) { bind(spec, app_.add_flag(cliNames(spec), set)); }
    void value(const OptionSpec& spec, std::optional<std::string>& value) {
        bind(spec, app_.add_option(cliNames(spec), value)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast));
    }
    void passphrase(PassphraseSource& source) {
        value(PassphraseFileOption, source.file);
        flag(AskPassphraseOption, source.ask);
    }

    void parse(const std::vector<std::string>& arguments);

    const std::vector<std::string>& arguments() const { return arguments_; }

    // The options and the argument documented, in the order they were bound.
    std::string help() const;

private:
    static std::string cliNames(const OptionSpec& spec) {
        return (spec.shortName ? std::string("-") + spec.shortName + ',' : std::string()) + "--" +
               std::string(spec.longName);
    }
    void bind(const OptionSpec& spec, CLI::Option* option) {
        specs_.push_back(&spec);
        options_.push_back(option);
    }
    const OptionSpec* find(std::string_view name) const;
    std::vector<std::string> normalized(const std::vector<std::string>& arguments) const;

    Grammar grammar_;
    std::string_view argumentName_;
    std::string_view argumentDescription_;
    CLI::App app_;
    std::vector<const OptionSpec*> specs_;
    std::vector<CLI::Option*> options_;
    std::vector<std::string> arguments_;
};

const OptionSpec* CommandLine::find(std::string_view name) const {
    for (const OptionSpec* spec : specs_) {
        if (name == spec->longName || (name.size() == 1 && name[0] == spec->shortName))
            return spec;
    }
    return nullptr;
}

// The arguments as options in one spelling, then "--" and the arguments that are not options. Throws the error
// for an option without its value, a flag with one, or unknown options.
std::vector<std::string> CommandLine::normalized(const std::vector<std::string>& arguments) const {
    std::vector<std::string> options;
    std::vector<std::string> rest{"--"};
    std::vector<std::string> unknown;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "--") {
            rest.insert(rest.end(), arguments.begin() + std::ptrdiff_t(index) + 1, arguments.end());
            break;
        }
        if (argument.size() < 2 || argument[0] != '-') {
            if (grammar_ == Grammar::Tool) {
                rest.insert(rest.end(), arguments.begin() + std::ptrdiff_t(index), arguments.end());
                break;
            }
            rest.push_back(argument);
            continue;
        }
        const bool longName = argument[1] == '-' || grammar_ == Grammar::Command;
        if (!longName) {
            for (const char letter : std::string_view(argument).substr(1)) {
                const OptionSpec* spec = find(std::string_view(&letter, 1));
                if (spec)
                    options.push_back("--" + std::string(spec->longName));
                else
                    unknown.emplace_back(1, letter);
            }
            continue;
        }
        const std::string_view typed = std::string_view(argument).substr(argument[1] == '-' ? 2 : 1);
        const std::size_t equals = typed.find('=');
        const OptionSpec* spec = find(typed.substr(0, equals));
        if (!spec) {
            unknown.emplace_back(typed.substr(0, equals));
            continue;
        }
        std::string option = "--" + std::string(spec->longName);
        if (!spec->takesValue()) {
            if (equals != std::string_view::npos)
                throw usageError("Unexpected value after '" + argument.substr(0, argument.find('=')) + "'.");
        } else if (equals != std::string_view::npos) {
            option += '=' + std::string(typed.substr(equals + 1));
        } else {
            // The next argument is the value, whatever it looks like.
            if (++index == arguments.size())
                throw usageError("Missing value after '" + argument + "'.");
            option += '=' + arguments[index];
        }
        options.push_back(std::move(option));
    }
    if (unknown.size() == 1)
        throw usageError("Unknown option '" + unknown.front() + "'.");
    if (!unknown.empty()) {
        std::string names;
        for (const std::string& name : unknown)
            names += (names.empty() ? "" : ", ") + name;
        throw usageError("Unknown options: " + names + '.');
    }
    options.insert(options.end(), rest.begin(), rest.end());
    return options;
}

void CommandLine::parse(const std::vector<std::string>& arguments) {
    std::vector<std::string> normal = normalized(arguments);
    // CLI11 takes its arguments last first.
    std::reverse(normal.begin(), normal.end());
    try {
        app_.parse(normal);
    } catch (const CLI::ParseError& error) {
        throw usageError(error.what());
    }
    // An option given twice would otherwise be taken from its last place without a word.
    for (std::size_t index = 0; index < specs_.size(); ++index) {
        const OptionSpec& spec = *specs_[index];
        if (spec.takesValue() && options_[index]->count() > 1) {
            const std::string longName = "--" + std::string(spec.longName);
            throw usageError((spec.shortName ? std::string("-") + spec.shortName + " (" + longName + ')' : longName) +
                             " is given more than once");
        }
    }
}

// A name column and its description beside it, wrapped at spaces to lines of 79 characters.
std::string describedName(const std::string& name, std::size_t nameWidth, std::string_view description) {
    const std::size_t room = 79 - (2 + nameWidth + 1);
    std::string text;
    bool first = true;
    while (!description.empty()) {
        std::size_t end = description.size();
        if (end > room) {
            end = description.rfind(' ', room);
            if (end == std::string_view::npos || end == 0)
                end = room;
        }
        const std::string column = first ? name : std::string();
        text += "  " + column + std::string(nameWidth - column.size(), ' ') + ' ' +
                std::string(description.substr(0, end)) + '\n';
        description.remove_prefix(end);
        if (!description.empty() && description.front() == ' ')
            description.remove_prefix(1);
        first = false;
    }
    return text;
}

std::string CommandLine::help() const {
    std::vector<std::string> names;
    for (const OptionSpec* spec : specs_) {
        std::string name = spec->shortName ? std::string("-") + spec->shortName + ", " : std::string();
        name += "--" + std::string(spec->longName);
        if (spec->takesValue())
            name += " <" + std::string(spec->valueName) + '>';
        names.push_back(std::move(name));
    }
    std::size_t width = argumentName_.size();
    for (const std::string& name : names)
        width = std::max(width, name.size());
    width = std::min<std::size_t>(50, width + 1);
    std::string text = "\nOptions:\n";
    for (std::size_t index = 0; index < specs_.size(); ++index)
        text += describedName(names[index], width, specs_[index]->description);
    return text + "\nArguments:\n" + describedName(std::string(argumentName_), width, argumentDescription_);
}

struct Command {
    std::string_view name;
    std::string_view synopsis;
    std::string summary;
};

const Command Add{"add",
                  "[-m TEXT | --message-file FILE] [--passphrase-file FILE | --ask-passphrase] [-o OUT] [--strict] "
                  "[INPUT]",
                  "Hides a message in the spacing of the text. Without --message or --message-file the message\n"
                  "is read from standard input, and INPUT must then be a file. Nothing is written before the\n"
                  "text is known to hold the message.\n" +
                      StreamingHelp};
const Command View{"view", "[--passphrase-file FILE | --ask-passphrase] [--force] [INPUT]",
                   "Prints the message hidden in the text. Every digit lies in two gaps in a row: a message\n"
                   "in which such a pair of gaps disagrees, or which fails its check, is damaged, and is\n"
                   "refused with the number of pairs that disagree, however whole it may look."};
const Command Info{"info", "[--passphrase-file FILE | --ask-passphrase] [--json] [INPUT]",
                   "Prints what is known about the hidden message: who made it and when, and how much of the\n"
                   "text's room it takes."};
const Command Remove{"remove", "[-o OUT] [INPUT]",
                     "Removes the hidden message: every gap between words becomes a single space.\n" + StreamingHelp};
const Command Capacity{"capacity", "[INPUT]",
                       "Prints how many bits the text can hide, how many plain letters that is, and how many bytes\n"
                       "a protected message can hold; where that is more than the message limit of 1 MiB, says so."};

const Command* const Commands[] = {&Add, &View, &Info, &Remove, &Capacity};

// Parses a command's arguments into its request, whose fields bind reads: its help when asked for, and otherwise
// the request with its INPUT.
template <class Fields, class Bind>
Request commandRequest(const Command& command, const std::vector<std::string>& arguments, Bind bind) {
    Fields fields;
    bool help = false;
    CommandLine line(Grammar::Command, "INPUT", "The text; standard input when absent or \"-\".");
    line.flag(HelpOption, help);
    bind(line, fields);
    line.parse(arguments);
    if (help)
        return HelpRequest{"Usage: " + std::string(ToolName) + ' ' + std::string(command.name) + ' ' +
                           std::string(command.synopsis) + "\n\n" + command.summary + '\n' + line.help() + '\n' +
                           ExitStatusHelp};
    const std::vector<std::string>& inputs = line.arguments();
    if (inputs.size() > 1) {
        std::string extra;
        for (auto input = inputs.begin() + 1; input != inputs.end(); ++input)
            extra += (extra.empty() ? "" : " ") + *input;
        throw usageError("too many arguments: " + extra);
    }
    fields.input = inputs.empty() ? "-" : inputs.front();
    return fields;
}

// The output that -o names, standard output without it.
struct OutputField {
    std::optional<std::string> given;
    std::string name() const { return given.value_or("-"); }
};

Request parseCommand(const Command& command, const std::vector<std::string>& arguments) {
    if (&command == &Add) {
        OutputField output;
        Request request = commandRequest<AddRequest>(command, arguments, [&](CommandLine& line, AddRequest& add) {
            line.value(MessageOption, add.message);
            line.value(MessageFileOption, add.messageFile);
            line.value(OutputOption, output.given);
            line.flag(StrictOption, add.strict);
            line.passphrase(add.passphrase);
        });
        if (auto* add = std::get_if<AddRequest>(&request))
            add->output = output.name();
        return request;
    }
    if (&command == &View)
        return commandRequest<ViewRequest>(command, arguments, [](CommandLine& line, ViewRequest& view) {
            line.flag(ForceOption, view.force);
            line.passphrase(view.passphrase);
        });
    if (&command == &Info)
        return commandRequest<InfoRequest>(command, arguments, [](CommandLine& line, InfoRequest& info) {
            line.flag(JsonOption, info.json);
            line.passphrase(info.passphrase);
        });
    if (&command == &Remove) {
        OutputField output;
        Request request = commandRequest<RemoveRequest>(
            command, arguments, [&](CommandLine& line, RemoveRequest&) { line.value(OutputOption, output.given); });
        if (auto* remove = std::get_if<RemoveRequest>(&request))
            remove->output = output.name();
        return request;
    }
    return commandRequest<CapacityRequest>(command, arguments, [](CommandLine&, CapacityRequest&) {});
}

std::string toolHelp(const CommandLine& line) {
    std::string text = "Usage: " + std::string(ToolName) +
                       " COMMAND [options] [INPUT]\n\n"
                       "Hides a short message in the spacing between the words of a UTF-8 text.\n"
                       "INPUT and OUT default to standard input and output; \"-\" names them too.\n" +
                       StreamingHelp + "\n\nCommands:\n";
    for (const Command* command : Commands)
        text += "  " + std::string(command->name) + ' ' + std::string(command->synopsis) + '\n';
    text += "\nSee '" + std::string(ToolName) + " COMMAND --help' for each command.\n";
    return text + line.help() + '\n' + ExitStatusHelp;
}

// One that is not UTF-8 is refused as a file that is not UTF-8 is: decoding would turn its bad bytes into
// replacement characters, and a message would lose them without a word.
void requireUtf8(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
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
    CommandLine line(Grammar::Tool, "COMMAND", "add, view, info, remove or capacity.");
    line.flag(HelpOption, help);
    line.flag(VersionOption, version);
    line.parse(std::vector<std::string>(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end()));
    if (version)
        return VersionRequest{};
    if (help)
        return HelpRequest{toolHelp(line)};
    const std::vector<std::string>& positional = line.arguments();
    if (positional.empty())
        throw usageError("no command given; see '" + std::string(ToolName) + " --help'");
    for (const Command* command : Commands) {
        if (command->name == positional.front())
            return parseCommand(*command, std::vector<std::string>(positional.begin() + 1, positional.end()));
    }
    throw usageError("unknown command '" + positional.front() + "'; see '" + std::string(ToolName) + " --help'");
}

} // namespace hushlattice::cli
