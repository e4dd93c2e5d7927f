#include "vectors/json_form.h"

#include <nlohmann/json.hpp>

#include "vectors/edge_flags.h"
#include "vectors/record_writer.h"

namespace vectors {

namespace {

using Json = nlohmann::ordered_json;

std::string command_of(const GenerateOptions& o)
{
    return "maa-vectors generate --format json" + std::string(o.prompt ? " --prompt" : "") + " --count " +
           std::to_string(o.count) + " --seed " + std::to_string(o.seed) + " --blocks " +
           std::to_string(o.min_blocks) + "-" + std::to_string(o.max_blocks) +
           (o.detail == Detail::every_block ? " --trace" : "") +
           (o.generator != latest_generator ? " --generator " + std::to_string(o.generator) : "");
}

}  // namespace

std::string json_head(const GenerateOptions& options)
{
    Json head;
    head["algorithm"] = "MAA";
    head["schema"] = options.prompt ? prompt_schema_name : vectors_schema_name;
    head["generatorVersion"] = options.generator;
    head["numberOfTests"] = tests_in_file(options);
    head["header"] = Json::array(
        {"Test vectors of the Message Authenticator Algorithm (MAA, ISO 8731-2), made by " + command_of(options),
         "j, k: the key; msg: the message blocks M1 to Mn; x0, y0, v0, w, s, t: the prelude's words; "
         "xn, yn: X and Y after the last block (steps: V, X and Y after every block, with --trace); "
         "xS, yS and xT, yT: X and Y after the coda's steps on S and T; mac: the authenticator Z",
         "The main loop starts from X0, Y0 and V0 with the standard constants A = 02040801, B = 00804021, "
         "C = BFEF7FDF, D = 7DFEFBFF. Words are eight hexadecimal digits.",
         options.prompt ? "A prompt: the answers are left out; give mac (and any intermediate values) for "
                          "each test, or result (valid or invalid) for the tags, and maa-vectors check judges them"
                        : "Every value was computed by the core on whole words and by quorrel's procedures on "
                          "byte cells, which agree on all of them."});
    Json notes = Json::object();
    for (const FlagNote& note : flag_notes()) notes[note.name] = {{"forces", note.forces}, {"catches", note.catches}};
    head["notes"] = notes;
    std::string text = head.dump(2);
    text.pop_back();  // the closing brace, which json_tail writes after the groups
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text + ",\n  \"testGroups\": [";
}

std::string json_group_open(const GenerateOptions& options, std::size_t place, bool first)
{
    Json type = group_type(options.kinds, place), comment = group_comment(options.kinds, place);
    return std::string(first ? "\n" : ",\n") + "    {\"type\": " + type.dump() + ", \"comment\": " + comment.dump() +
           ",\n     \"tests\": [";
}

std::string json_test(const TestCase& test, const GenerateOptions& options, bool first)
{
    const bool tags = test.tc_id / 1000000 == tags_place;
    Json t;
    t["tcId"] = test.tc_id;
    // A prompt's tag to verify keeps no comment or flag that would say
    // whether it is right.
    if (!(options.prompt && tags)) {
        t["comment"] = test.comment;
        t["flags"] = test.flags;
    }
    t["j"] = hex8(test.message.j);
    t["k"] = hex8(test.message.k);
    Json msg = Json::array();
    for (const Word m : test.message.blocks) msg.push_back(hex8(m));
    t["msg"] = std::move(msg);
    if (test.links != 0) t["links"] = test.links;
    if (tags) t["mac"] = hex8(test.mac);
    if (!options.prompt) {
        const Authentication& a = test.values;
        if (test.links == 0 && !tags) {
            t["x0"] = hex8(a.x0);
            t["y0"] = hex8(a.y0);
            t["v0"] = hex8(a.v0);
            t["w"] = hex8(a.w);
            t["s"] = hex8(a.s);
            t["t"] = hex8(a.t);
            if (options.detail == Detail::every_block) {
                Json steps = Json::array();
                for (const BlockValues& b : a.after_block)
                    steps.push_back({{"v", hex8(b.v)}, {"x", hex8(b.x)}, {"y", hex8(b.y)}});
                t["steps"] = std::move(steps);
            }
            t["xn"] = hex8(a.after_block.back().x);
            t["yn"] = hex8(a.after_block.back().y);
            t["xS"] = hex8(a.x_s);
            t["yS"] = hex8(a.y_s);
            t["xT"] = hex8(a.x_t);
            t["yT"] = hex8(a.y_t);
        }
        if (!tags) t["mac"] = hex8(test.mac);
        t["result"] = test.valid ? "valid" : "invalid";
    }
    return std::string(first ? "\n" : ",\n") + "      " + t.dump();
}

std::string json_group_close() { return "\n    ]}"; }

std::string json_tail() { return "\n  ]\n}\n"; }

}  // namespace vectors
