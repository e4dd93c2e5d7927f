#include "vectors/generate.h"

#include "vectors/case_drawing.h"
#include "vectors/json_form.h"
#include "vectors/record_writer.h"
#include "vectors/test_case.h"

namespace vectors {

namespace {

// The label of a record: its kind, and from generator 2 on its test id.
std::string record_label(const DrawnVector& drawn, int generator)
{
    std::string label(drawn.kind->name);
    if (generator != first_generator) label += ", tcId " + std::to_string(test_id(drawn.place, drawn.in_kind));
    return label;
}

// Calls the progress about a hundred times in a run, and at its end.
class ProgressTicks {
public:
    ProgressTicks(const Progress& progress, std::size_t total)
        : progress_(progress), total_(total), step_(total / 100 + 1)
    {
    }
    void tick()
    {
        ++done_;
        if (progress_ && (done_ % step_ == 0 || done_ == total_)) progress_(done_, total_);
    }

private:
    const Progress& progress_;
    std::size_t total_, step_, done_ = 0;
};

bool write_record_form(const GenerateOptions& options, Authenticator authenticate, const TextSink& sink,
                       ProgressTicks& ticks)
{
    if (!sink(file_header(options))) return false;
    VectorDrawer drawer(options.seed, options.min_blocks, options.max_blocks, options.generator, options.kinds);
    std::string record;
    for (std::size_t i = 0; i < options.count; ++i) {
        const DrawnVector drawn = drawer.draw(i);
        std::vector<Field> fields = message_fields(drawn.message);
        // A prompt asks: the key and the message, no value of the answer.
        if (!options.prompt)
            for (Field& f : value_fields(authenticate(drawn.message), options.detail)) fields.push_back(std::move(f));
        record.clear();
        append_record(record, i + 1, record_label(drawn, options.generator), fields,
                      test_id(drawn.place, drawn.in_kind));
        if (!sink(record)) return false;
        ticks.tick();
    }
    // After the kinds, the kept state (as in the JSON form), so that no
    // record before it moves.
    GroupDrawer state(options, state_place);
    for (std::size_t i = 0; i < state.size(); ++i) {
        const TestCase t = compute_test(state.next(), authenticate);
        std::vector<Field> fields = message_fields(t.message);
        if (!options.prompt)
            for (Field& f : value_fields(t.values, options.detail)) fields.push_back(std::move(f));
        std::string label = group_type(options.kinds, state_place);
        if (options.generator != first_generator) label += ", tcId " + std::to_string(t.tc_id);
        record.clear();
        append_record(record, options.count + i + 1, label, fields, t.tc_id);
        if (!sink(record)) return false;
        ticks.tick();
    }
    return true;
}

bool write_json_form(const GenerateOptions& options, Authenticator authenticate, const TextSink& sink,
                     ProgressTicks& ticks)
{
    if (!sink(json_head(options))) return false;
    bool first_group = true;
    for (const std::size_t place : group_places(options)) {
        GroupDrawer group(options, place);
        if (group.size() == 0) continue;
        if (!sink(json_group_open(options, place, first_group))) return false;
        first_group = false;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (!sink(json_test(compute_test(group.next(), authenticate), options, i == 0))) return false;
            ticks.tick();
        }
        if (!sink(json_group_close())) return false;
    }
    return sink(json_tail());
}

}  // namespace

std::string file_header(const GenerateOptions& options)
{
    std::string h = "# Test vectors of the Message Authenticator Algorithm (MAA, ISO 8731-2), made by\n";
    h += "# maa-vectors generate --count " + std::to_string(options.count) + " --seed " +
         std::to_string(options.seed) + " --blocks " + std::to_string(options.min_blocks) + "-" +
         std::to_string(options.max_blocks) + (options.detail == Detail::every_block ? " --trace" : "") +
         (options.generator != latest_generator ? " --generator " + std::to_string(options.generator) : "") +
         (options.prompt ? " --prompt" : "") + "\n";
    h += "# One record a vector: the key J, K; the message M1 to Mn; the prelude's X0, Y0,\n"
         "# V0, W, S and T; ";
    h += options.detail == Detail::every_block ? "Vi, Xi and Yi after every block i"
                                               : "Xn and Yn after the last block n";
    h += "; X_S, Y_S after the coda's\n"
         "# step on S, X_T, Y_T after the step on T; Z = X_T xor Y_T, the authenticator.\n"
         "# The main loop starts from X0, Y0 and V0 with the standard constants\n"
         "# A = 02040801, B = 00804021, C = BFEF7FDF, D = 7DFEFBFF. Words in hexadecimal.\n"
         "# TCID is the test's id, in decimal, as the JSON form's tcId.\n";
    if (options.prompt)
        h += "# A prompt: the values are left out. Answer each record with its TCID, J, K and\n"
             "# message as asked and the values computed (Z at least); maa-vectors check\n"
             "# --against judges the answers by TCID.\n";
    else
        h += "# Every value was computed by the core on whole words and by quorrel's\n"
             "# procedures on byte cells, which agree on all of them.\n";
    return h;
}

std::size_t tests_in_file(const GenerateOptions& options)
{
    std::size_t n = 0;
    for (const std::size_t place : group_places(options)) n += group_size(options, place);
    return n;
}

std::optional<Disagreement> compare_vectors(const GenerateOptions& options, Authenticator first, Authenticator second,
                                            const Progress& progress)
{
    ProgressTicks ticks(progress, tests_in_file(options));
    VectorDrawer drawer(options.seed, options.min_blocks, options.max_blocks, options.generator, options.kinds);
    for (std::size_t i = 0; i < options.count; ++i) {
        DrawnVector drawn = drawer.draw(i);
        const Authentication a = first(drawn.message);
        const Authentication b = second(drawn.message);
        if (const auto difference = first_difference(a, b))
            return Disagreement{i + 1,
                                test_id(drawn.place, drawn.in_kind),
                                std::move(drawn.message),
                                difference->name,
                                difference->first,
                                difference->second};
        ticks.tick();
    }
    // The tags and chains of the JSON form and the kept state of both: their tags, and the values of
    // the message they start from.
    for (const std::size_t place : {tags_place, chain_place, state_place}) {
        GroupDrawer group(options, place);
        for (std::size_t i = 0; i < group.size(); ++i) {
            const TestPlan plan = group.next();
            const TestCase a = compute_test(plan, first);
            const TestCase b = compute_test(plan, second);
            auto disagreement = [&](std::string field, Word x, Word y) {
                return Disagreement{0, a.tc_id, plan.message, std::move(field), x, y};
            };
            if (const auto difference = first_difference(a.values, b.values))
                return disagreement(difference->name, difference->first, difference->second);
            if (a.mac != b.mac) return disagreement("mac", a.mac, b.mac);
            ticks.tick();
        }
    }
    return std::nullopt;
}

bool write_vectors(const GenerateOptions& options, Authenticator authenticate, const TextSink& sink,
                   const Progress& progress)
{
    ProgressTicks ticks(progress, tests_in_file(options));
    return options.format == Format::json ? write_json_form(options, authenticate, sink, ticks)
                                          : write_record_form(options, authenticate, sink, ticks);
}

Generated generate_vectors(const GenerateOptions& options, Authenticator first, Authenticator second)
{
    Generated out;
    out.disagreement = compare_vectors(options, first, second);
    if (out.disagreement) return out;
    write_vectors(options, first, [&out](std::string_view piece) {
        out.text += piece;
        return true;
    });
    return out;
}

}  // namespace vectors
