// Parses the level tool's command line and runs the chosen subcommand from the table.
#include "cli.h"

#include <algorithm>

#include "check.h"
#include "convert.h"
#include "evolve.h"
#include "generate.h"
#include "help.h"
#include "options.h"
#include "reset.h"
#include "solve.h"
#include "use.h"

namespace levels {
namespace {

// Looks the name up in the table; nullptr when no subcommand has it.
const Subcommand* subcommand_named(const std::string& name) {
    const std::vector<Subcommand>& all = subcommands();
    const auto found = std::find_if(
        all.begin(), all.end(), [&](const Subcommand& command) { return name == command.name; });
    return found == all.end() ? nullptr : &*found;
}

bool is_help(const std::string& arg) {
    return arg == "-h" || arg == "--help";
}

// Reads the options and operands of the subcommand into the call; returns what is wrong with
// them, or an empty string. A help option asks for the subcommand's help instead.
std::string parse(const Subcommand& command, const std::vector<std::string>& args, Invocation& call,
                  bool& help) {
    bool options_end = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and anything after "--" are operands, not options.
        const bool is_option = !options_end && arg.size() > 1 && arg[0] == '-';
        if (!is_option) {
            call.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_end = true;
            continue;
        }
        // A help option returns at once, so later arguments and the operand count are not checked.
        if (is_help(arg)) {
            help = true;
            return "";
        }
        // An option is accepted only when this subcommand lists it, even if another subcommand
        // takes it.
        const auto taken = std::find_if(command.options.begin(), command.options.end(),
                                        [&](const char* name) { return arg == name; });
        if (taken == command.options.end()) {
            return "unknown option '" + arg + "'";
        }
        const Option& option = *option_named(arg);
        // An option with no value is read with empty text.
        if (option.value == nullptr) {
            option.read("", call.settings);
            continue;
        }
        // The value is the next argument, taken by ++i so it is not read again as an operand;
        // "--x" as the last argument, or a value the option refuses, gives "--x needs" and the
        // option's needs text.
        if (i + 1 == args.size() || !option.read(args[++i], call.settings)) {
            return arg + " needs " + option.needs;
        }
    }
    const std::size_t count = call.operands.size();
    // Counted only after every argument is read; with kAny as most there is no upper bound, and
    // check's 1 and 1 refuse zero or two files.
    if (count < command.fewest || count > command.most) {
        return command.needs;
    }
    return "";
}

// Parses the subcommand's arguments and runs it, or prints its help.
int run_subcommand(const Subcommand& command, const std::vector<std::string>& args,
                   std::ostream& out, std::ostream& err) {
    Invocation call;
    bool help = false;
    const std::string fault = parse(command, args, call, help);
    // Tested before the fault, since parse sets help and returns an empty fault.
    if (help) {
        out << command_help(command);
        return 0;
    }
    if (!fault.empty()) {
        return usage_error(&command, fault, err);
    }
    return command.run(call, out, err);
}

int run_help(const Invocation& call, std::ostream& out, std::ostream& err) {
    if (call.operands.empty()) {
        out << tool_help(subcommands());
        return 0;
    }
    const Subcommand* command = subcommand_named(call.operands[0]);
    if (command == nullptr) {
        // A wrong operand of help is reported with help's own usage.
        return usage_error(subcommand_named("help"), "no subcommand '" + call.operands[0] + "'",
                           err);
    }
    out << command_help(*command);
    return 0;
}

std::string help_help() {
    return "prints this help, or the help of SUBCOMMAND.\n";
}

}  // namespace

const std::vector<Subcommand>& subcommands() {
    // Built once on the first call; the order here is the order the tool's help shows.
    static const std::vector<Subcommand> all = {
        convert_command(),
        check_command(),
        solve_command(),
        generate_command(),
        evolve_command(),
        use_command(),
        reset_command(),
        {"help", {}, "[SUBCOMMAND]", 0, 1, "takes at most one subcommand", help_help, run_help},
    };
    return all;
}

int run_levels(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return usage_error(nullptr, "no subcommand given", err);
    }
    // The subcommand's arguments, without its name.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // A help option in first place prints the whole tool's help before any name lookup.
    if (is_help(args[0])) {
        out << tool_help(subcommands());
        return 0;
    }
    const Subcommand* command = subcommand_named(args[0]);
    if (command == nullptr) {
        return usage_error(nullptr, "unknown subcommand '" + args[0] + "'", err);
    }
    return run_subcommand(*command, rest, out, err);
}

}  // namespace levels
