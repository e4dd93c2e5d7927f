// conformance_summary DIR: the closing summary of a conformance run, from
// the outcome files that the conformance tests leave in DIR. For each
// published table: how many values, how many of them each checker computed
// or showed, the example sessions replayed, and every value that did not
// hold; then how many shipped vectors were made again from their seed and
// checked, as the tests counted them. Prints nothing when no conformance
// test ran. Always exits 0: the
// tests themselves fail for what did not hold.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    std::string kind, checker, id;
    bool held = false;
    std::string detail;
};

// The checkers in the order of the summary's columns.
const char* const value_checkers[] = {"core", "quorrel procedures", "vantrel screen", "quorrel screen"};

// What the tests did to the shipped vectors, by what was done
// ("regenerated", "checked").
struct Shipped {
    std::size_t vectors = 0;
    bool held = false;
    std::string detail;
};

struct Outcomes {
    std::map<int, std::vector<Outcome>> by_table;
    std::map<std::string, Shipped> shipped;
};

Outcomes read_outcomes(const fs::path& dir)
{
    Outcomes outcomes;
    auto& by_table = outcomes.by_table;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        if (entry.path().extension() != ".tsv") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            Outcome o;
            std::string table, held;
            std::getline(fields, o.kind, '\t');
            std::getline(fields, table, '\t');
            std::getline(fields, o.checker, '\t');
            std::getline(fields, o.id, '\t');
            std::getline(fields, held, '\t');
            std::getline(fields, o.detail);
            o.held = held == "1";
            if (o.kind == "shipped" && !o.id.empty() && o.id.find_first_not_of("0123456789") == std::string::npos) {
                outcomes.shipped[o.checker] = {std::stoul(o.id), o.held, o.detail};
                continue;
            }
            if (table.empty() || table.find_first_not_of("0123456789") != std::string::npos) continue;
            by_table[std::stoi(table)].push_back(o);
        }
    }
    return outcomes;
}

// "1000 regenerated as shipped", "1000 checked and held", or what did not
// hold; nothing if no test did it.
std::string shipped_part(const std::map<std::string, Shipped>& shipped, const std::string& what,
                         const std::string& held, const std::string& not_held)
{
    const auto it = shipped.find(what);
    if (it == shipped.end()) return "";
    return std::to_string(it->second.vectors) + " " + what + (it->second.held ? held : not_held);
}

std::string cell(std::size_t held, std::size_t checked)
{
    if (checked == 0) return "-";
    return held == checked ? std::to_string(checked) : std::to_string(held) + " of " + std::to_string(checked);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: conformance_summary DIR\n";
        return 0;
    }
    const Outcomes read = read_outcomes(argv[1]);
    const auto& by_table = read.by_table;
    if (by_table.empty() && read.shipped.empty()) return 0;

    std::vector<std::string> not_held;
    std::set<std::string> listed;  // a value checked twice by one checker is listed once
    const auto did_not_hold = [&](const std::string& line) {
        if (listed.insert(line).second) not_held.push_back(line);
    };
    std::size_t all_values = 0;
    std::set<std::string> reported;  // the checkers that wrote any outcome
    std::printf("\nConformance with the test tables of ISO 8731-2, Annex A (conformance/tableN.vec)\n");
    const char* const row = "%-5s %6s %9s %19s %15s %15s %9s\n";
    std::printf(row, "table", "values", "core", "quorrel procedures", "vantrel screen", "quorrel screen", "examples");
    for (const auto& [table, outcomes] : by_table) {
        std::set<std::string> values;
        std::map<std::string, std::map<std::string, bool>> by_checker;  // checker -> id -> held
        std::size_t replays = 0, replays_held = 0;
        for (const Outcome& o : outcomes) {
            reported.insert(o.kind == "replay" ? std::string("examples") : o.checker);
            const std::string where = "Table " + std::to_string(table) + ", ";
            if (o.kind == "replay") {
                ++replays;
                replays_held += o.held ? 1 : 0;
                if (!o.held) did_not_hold(where + o.checker + ": " + o.detail);
                continue;
            }
            if (o.kind == "value") {
                values.insert(o.id);
                auto [it, fresh] = by_checker[o.checker].emplace(o.id, o.held);
                if (!fresh) it->second = it->second && o.held;
            }
            if (!o.held) did_not_hold(where + (o.kind == "operand" ? "operand " : "") + o.id + ": " + o.detail);
        }
        std::vector<std::string> cells;
        for (const char* checker : value_checkers) {
            std::size_t held = 0;
            const auto& ids = by_checker[checker];
            for (const auto& [id, ok] : ids) held += ok ? 1 : 0;
            cells.push_back(cell(held, ids.size()));
        }
        all_values += values.size();
        std::printf(row, std::to_string(table).c_str(), std::to_string(values.size()).c_str(), cells[0].c_str(),
                    cells[1].c_str(), cells[2].c_str(), cells[3].c_str(), cell(replays_held, replays).c_str());
    }
    std::printf("(values each checker computed or its screen shows; examples replayed as recorded)\n");
    // The shipped vectors: how many the tests made again and checked.
    const std::string regenerated = shipped_part(read.shipped, "regenerated", " as shipped", " (not as shipped)");
    const std::string checked = shipped_part(read.shipped, "checked", " and held", " (not all held)");
    if (!regenerated.empty() || !checked.empty())
        std::printf("Shipped vectors (conformance/vectors.vec): %s%s%s.\n", regenerated.c_str(),
                    regenerated.empty() || checked.empty() ? "" : ", ", checked.c_str());
    for (const auto& [what, s] : read.shipped)
        if (!s.held) did_not_hold("shipped vectors, " + what + ": " + s.detail);
    // A checker that wrote nothing did not run (not built, or filtered out):
    // its values are not held, only unchecked.
    std::string not_run;
    for (const char* checker : value_checkers)
        if (!reported.count(checker)) not_run += std::string(not_run.empty() ? "" : ", ") + checker;
    if (!reported.count("examples")) not_run += std::string(not_run.empty() ? "" : ", ") + "examples";
    for (const char* what : {"regenerated", "checked"})
        if (!read.shipped.count(what))
            not_run += std::string(not_run.empty() ? "" : ", ") + "shipped vectors " + what;
    if (!not_run.empty()) std::printf("Not run: %s.\n", not_run.c_str());
    if (not_held.empty() && not_run.empty()) {
        std::printf("All %zu values held; every example replayed as recorded.\n", all_values);
    } else if (not_held.empty()) {
        std::printf("Every value checked held; the checks not run are unknown.\n");
    } else {
        // The first of them; the failing tests' output has all.
        const std::size_t listed_at_most = 20;
        std::printf("Did not hold:\n");
        for (std::size_t i = 0; i < not_held.size() && i < listed_at_most; ++i)
            std::printf("  %s\n", not_held[i].c_str());
        if (not_held.size() > listed_at_most)
            std::printf("  ... and %zu more (see the output of the failing tests)\n",
                        not_held.size() - listed_at_most);
    }
    return 0;
}
