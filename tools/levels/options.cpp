// The table of the subcommands' options and how each is read.
#include "options.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "arguments.h"

namespace levels {
namespace {

// Each reader stores what it parsed into its settings field and returns whether the text met the
// "needs" rule; switches have a null value name and ignore the text they are given.
const Option kOptions[] = {
    {"--boxes", "N", "a whole number above 0",
     [](const std::string& text, Settings& settings) {
         // The count is parsed into a long and then narrowed to int; the field is set even when
         // the parse fails.
         long boxes = 0;
         const bool read = parse_count(text, boxes);
         settings.evolve.generate.boxes = static_cast<int>(boxes);
         return read;
     }},
    {"--seed", "S", "a whole number from 0",
     [](const std::string& text, Settings& settings) {
         return parse_seed(text, settings.evolve.generate.seed);
     }},
    {"--max-states", "N", "a whole number above 0",
     [](const std::string& text, Settings& settings) {
         return parse_count(text, settings.evolve.generate.limits.max_states);
     }},
    {"--max-seconds", "S", "a number above 0",
     [](const std::string& text, Settings& settings) {
         return parse_seconds(text, settings.evolve.generate.limits.max_seconds);
     }},
    {"--max-memory", "M", "a whole number of MiB above 0",
     [](const std::string& text, Settings& settings) {
         return parse_count(text, settings.evolve.generate.limits.max_megabytes);
     }},
    {"--rounds", "R", "a whole number above 0",
     [](const std::string& text, Settings& settings) {
         return parse_count(text, settings.evolve.rounds);
     }},
    {"--mirror", nullptr, "",
     [](const std::string&, Settings& settings) { return settings.evolve.mirror = true; }},
    {"--min-pushes", "P", "a whole number above 0",
     [](const std::string& text, Settings& settings) {
         long pushes = 0;
         const bool read = parse_count(text, pushes);
         settings.evolve.min_pushes = static_cast<int>(pushes);
         return read;
     }},
    {"--max-tunnel", "T", "a whole number from 0 to 100",
     [](const std::string& text, Settings& settings) {
         // A seed parse accepts any whole number from 0, and the bound is checked afterwards:
         // "150" parses, but the read returns false, while 150 is still stored.
         std::uint64_t percent = 0;
         const bool read = parse_seed(text, percent) && percent <= 100;
         settings.evolve.max_tunnel_percent = static_cast<int>(percent);
         return read;
     }},
    {"--anneal", nullptr, "",
     [](const std::string&, Settings& settings) { return settings.evolve.anneal = true; }},
    {"--temperature", "T", "a number above 0",
     [](const std::string& text, Settings& settings) {
         // The parser that reads seconds also serves here as the reader of a positive number.
         return parse_seconds(text, settings.evolve.temperature);
     }},
    {"--from", "N", "a level number from 1",
     [](const std::string& text, Settings& settings) { return parse_count(text, settings.from); }},
    {"--set", "N", "the number of a set the game ships after its own",
     [](const std::string& text, Settings& settings) {
         // Set 1 is refused, as is any set above kShippedSets, even though the number parses.
         return parse_count(text, settings.set) && settings.set > 1 && settings.set <= kShippedSets;
     }},
};

}  // namespace

// A linear search that returns the first entry whose name matches, or nullptr when no entry
// matches.
const Option* option_named(const std::string& name) {
    const auto found = std::find_if(std::begin(kOptions), std::end(kOptions),
                                    [&](const Option& option) { return name == option.name; });
    return found == std::end(kOptions) ? nullptr : found;
}

}  // namespace levels
