// The facts that several documents and the programs state, as the fact
// file lists them: for each fact its phrases (given in the file, or taken
// from a program's output) and every place that must hold them; and the
// documents whose lines must fit a width.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace release {

struct Fact {
    std::string name;                 // as the failures name it: "the digit rule"
    std::vector<std::string> texts;   // the phrases, each with its whitespace collapsed...
    std::string source;               // ...or the program output they are taken from
    std::vector<std::string> places;  // a document's path, or a program's "NAME --help"
    int line = 0;                     // where the fact starts in the file
};

// Documents whose every line fits in `columns`.
struct WidthRule {
    std::size_t columns = 0;
    std::vector<std::string> documents;
};

struct FactFile {
    std::vector<Fact> facts;
    std::vector<WidthRule> widths;
};

// Reads the fact file. A paragraph is a fact ("fact: NAME", then "text:
// PHRASE" lines or one "from: SOURCE", then "in: PLACE" lines) or a width
// rule ("within: N columns", then "in: DOCUMENT" lines); lines starting with
// '#' are comments. Throws std::runtime_error naming the line of anything
// else, and of a fact without phrases or places.
FactFile parse_fact_file(std::string_view text);

}  // namespace release
