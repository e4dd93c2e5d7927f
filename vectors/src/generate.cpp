/*
 * Makes the tests that the options ask for, and either compares two authenticators on them or
 * writes them out as records or JSON. Each pass lays out its tests as segments fed by lanes, then
 * gives run_tests a function that works out one test's result and another that takes the results
 * in order. generate_vectors joins the passes: the comparison comes first and keeps its drawing
 * points, and the writing then reuses them and runs only the first authenticator. A disagreement
 * ends the run before any text is made.
 */
#include "vectors/generate.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vectors/case_drawing.h"
#include "vectors/json_form.h"
#include "vectors/record_writer.h"
#include "vectors/src/test_lanes.h"
#include "vectors/test_case.h"

namespace vectors {

namespace {

// Calls the progress about a hundred times in a run, and at its end.
class ProgressTicks {
public:
    // The step is at least 1, so the remainder in tick never divides by zero. A total of 1000
    // gives a step of 11: 90 calls at its multiples up to 990, and one more at 1000.
    ProgressTicks(const Progress& progress, std::size_t total)
        : progress_(progress), total_(total), step_(total / 100 + 1)
    {
    }
    void tick()
    {
        ++done_;
        // An empty progress is allowed and is not called. The test against the total reports the
        // end even when it is no multiple of the step.
        if (progress_ && (done_ % step_ == 0 || done_ == total_)) progress_(done_, total_);
    }

private:
    // Held by reference, so the caller's progress must outlive this object.
    const Progress& progress_;
    std::size_t total_, step_, done_ = 0;
};

// The segment stores the lane's index, taken before the push. Lanes and keys must grow together,
// since a key belongs to the lane at the same index. The key is the kind's or group's place, so it
// stays the same in layouts that hold their lanes in a different order.
void add_lane(Layout& layout, Segment& s, Lane lane, std::size_t key)
{
    s.lanes.push_back(layout.lanes.size());
    layout.lanes.push_back(std::move(lane));
    layout.keys.push_back(key);
}

// The kinds' vectors in the order of the record form (and of the first pass).
void add_vectors(Layout& layout, const GenerateOptions& options)
{
    Segment s;
    s.vectors = true;
    s.size = options.count;
    // The first generator draws all vectors from a single lane, and the later ones from a lane for
    // each kind taken. With K = 3 kinds, vector 7 is number 7 div 3 = 2, counted from 0, of kind 7
    // mod 3 = 1.
    if (options.generator == first_generator) {
        add_lane(layout, s, Lane(options), vectors_in_order);
    } else {
        // Each kind its own stream; the vector i is the (i div K)-th of the kind i mod K.
        for (const std::size_t place : kinds_taken(options.kinds, options.generator))
            add_lane(layout, s, Lane(options, place), place);
    }
    layout.segments.push_back(std::move(s));
}

void add_group(Layout& layout, const GenerateOptions& options, std::size_t place, std::string before = {},
               std::string after = {})
{
    Segment s;
    s.size = group_size(options, place);
    // An empty group leaves no trace in the layout: no lane, no segment, and none of its opening
    // or closing text.
    if (s.size == 0) return;
    add_lane(layout, s, Lane(options, place), place);
    s.before = std::move(before);
    s.after = std::move(after);
    layout.segments.push_back(std::move(s));
}

}  // namespace

DrawingPoints::DrawingPoints() = default;
DrawingPoints::~DrawingPoints() = default;

namespace {

// The first pass's layout: the vectors, then the tags, chains and kept state.
Layout comparison_layout(const GenerateOptions& options)
{
    Layout layout;
    add_vectors(layout, options);
    // Groups that the options leave empty drop out in add_group.
    for (const std::size_t place : {tags_place, chain_place, state_place}) add_group(layout, options, place);
    return layout;
}

bool write_record_form(const GenerateOptions& options, Authenticator authenticate, const TextSink& sink,
                       ProgressTicks& ticks, const DrawingPoints* points)
{
    if (!sink(file_header(options))) return false;
    // After the kinds, the kept state (as in the JSON form), so that no
    // record before it moves.
    Layout layout;
    add_vectors(layout, options);
    add_group(layout, options, state_place);
    const bool label_tc_id = options.generator != first_generator;
    const std::string state_label = group_type(options.kinds, state_place);
    auto work = [&](const Segment& s, std::size_t u, const TestPlan& plan) {
        std::string record;
        if (s.vectors) {
            // A prompt asks: the key and the message, no value of the answer.
            std::optional<Authentication> values;
            // For a prompt the authenticator is not run on the vectors at all, and the null
            // pointer below makes the record go without values.
            if (!options.prompt) values = authenticate(plan.message);
            append_vector_record(record, u + 1, options.kinds[plan.place].name, label_tc_id,
                                 test_id(plan.place, plan.in_group), plan.message, values ? &*values : nullptr,
                                 options.detail);
        } else {
            // The kept-state tests are computed even for a prompt; the values are then withheld
            // from the record. Their numbers follow the vectors: with a count of 1000, the first
            // of them is record 1001.
            const TestCase t = compute_test(plan, authenticate, false);
            append_vector_record(record, options.count + u + 1, state_label, label_tc_id, t.tc_id, t.message,
                                 options.prompt ? nullptr : &t.values, options.detail);
        }
        return record;
    };
    // A sink that returns false ends the run, and the test it refused is not ticked. The null
    // pointer before `points` means that this pass keeps no points of its own; it only uses those
    // it was given.
    return run_tests<std::string>(
        layout, options.threads, options.max_blocks, options.detail, work,
        [&](const Segment&, std::size_t, const std::string& record) {
            if (!sink(record)) return false;
            ticks.tick();
            return true;
        },
        nullptr, points);
}

bool write_json_form(const GenerateOptions& options, Authenticator authenticate, const TextSink& sink,
                     ProgressTicks& ticks, const DrawingPoints* points)
{
    if (!sink(json_head(options))) return false;
    Layout layout;
    bool first_group = true;
    for (const std::size_t place : group_places(options)) {
        // add_group would skip an empty group as well, but the test is needed here so that
        // first_group stays true until a group is really written.
        if (group_size(options, place) == 0) continue;
        add_group(layout, options, place, json_group_open(options, place, first_group), json_group_close());
        first_group = false;
    }
    auto work = [&](const Segment&, std::size_t u, const TestPlan& plan) {
        std::string text;
        append_json_test(text, compute_test(plan, authenticate), options, u == 0);
        return text;
    };
    const bool written = run_tests<std::string>(
        layout, options.threads, options.max_blocks, options.detail, work,
        [&](const Segment& s, std::size_t u, std::string text) {
            // The group's opening goes out with its first test and its closing with its last, so a
            // group of one test carries both. This relies on the results arriving in order.
            if (u == 0) text.insert(0, s.before);
            if (u + 1 == s.size) text += s.after;
            if (!sink(text)) return false;
            ticks.tick();
            return true;
        },
        nullptr, points);
    // The tail is written only after every test was. On false, the sink may already hold the
    // beginning of a document.
    return written && sink(json_tail());
}

}  // namespace

std::string file_header(const GenerateOptions& options)
{
    std::string h = "# Test vectors of the Message Authenticator Algorithm (MAA, ISO 8731-2), made by\n";
    // Count, seed and blocks are always spelled out, while the trace, generator and prompt options
    // appear only when they differ from the default. The line can thus be given again to draw the
    // same vectors.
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
    // Both passes give this to ProgressTicks as the total, so a layout must hold just as many
    // tests for the last tick to report the end.
    std::size_t n = 0;
    for (const std::size_t place : group_places(options)) n += group_size(options, place);
    return n;
}

std::optional<Disagreement> compare_vectors(const GenerateOptions& options, Authenticator first, Authenticator second,
                                            const Progress& progress, DrawingPoints* points)
{
    ProgressTicks ticks(progress, tests_in_file(options));
    Layout layout = comparison_layout(options);
    // The plan is taken by value, so that a disagreement can move the message out of it.
    auto work = [&](const Segment& s, std::size_t u, TestPlan plan) -> std::optional<Disagreement> {
        if (s.vectors) {
            const Authentication a = first(plan.message);
            const Authentication b = second(plan.message);
            if (const auto difference = first_difference(a, b))
                return Disagreement{u + 1,
                                    test_id(plan.place, plan.in_group),
                                    std::move(plan.message),
                                    difference->name,
                                    difference->first,
                                    difference->second};
            return std::nullopt;
        }
        // The tags and chains of the JSON form and the kept state of both:
        // their tags, and the values of the message they start from.
        const TestCase a = compute_test(plan, first, false);
        const TestCase b = compute_test(plan, second, false);
        auto disagreement = [&](std::string field, Word x, Word y) {
            // Vectors are numbered from 1, so 0 marks a test that is not one of them. It is
            // identified by its tc_id instead.
            return Disagreement{0, a.tc_id, plan.message, std::move(field), x, y};
        };
        // The values are compared before the tag. When both differ, the report names the first
        // differing value, which is nearer to the cause than "mac".
        if (const auto difference = first_difference(a.values, b.values))
            return disagreement(difference->name, difference->first, difference->second);
        if (a.mac != b.mac) return disagreement("mac", a.mac, b.mac);
        return std::nullopt;
    };
    // The result is a test's disagreement, if any: the first one in order ends the pass.
    std::optional<Disagreement> found;
    run_tests<std::optional<Disagreement>>(
        layout, options.threads, options.max_blocks, options.detail, work,
        [&](const Segment&, std::size_t, std::optional<Disagreement> d) {
            if (d) {
                // Returning false stops the pass at this test, before it is ticked.
                found = std::move(d);
                return false;
            }
            ticks.tick();
            return true;
        },
        points);
    // A pass cut short keeps no points (run_tests drops them).
    if (points != nullptr && points->kept) points->kept->options = options;
    return found;
}

bool write_vectors(const GenerateOptions& options, Authenticator authenticate, const TextSink& sink,
                   const Progress& progress, const DrawingPoints* points)
{
    ProgressTicks ticks(progress, tests_in_file(options));
    // The points only of a first pass that drew the same tests.
    if (points != nullptr && points->kept) {
        // Points fit only the draw they came from, so the options that choose the tests must be
        // equal. Detail, prompt and threads may differ. The kinds are compared by address and
        // length: an equal list stored elsewhere counts as another one, which only costs the reuse
        // of the points.
        const GenerateOptions& o = points->kept->options;
        if (o.count != options.count || o.seed != options.seed || o.min_blocks != options.min_blocks ||
            o.max_blocks != options.max_blocks || o.generator != options.generator || o.format != options.format ||
            o.kinds.data() != options.kinds.data() || o.kinds.size() != options.kinds.size())
            points = nullptr;
    } else {
        // Without points the writing pass still makes the same tests; it just has none to start
        // from.
        points = nullptr;
    }
    return options.format == Format::json ? write_json_form(options, authenticate, sink, ticks, points)
                                          : write_record_form(options, authenticate, sink, ticks, points);
}

Generated generate_vectors(const GenerateOptions& options, Authenticator first, Authenticator second)
{
    Generated out;
    DrawingPoints points;
    out.disagreement = compare_vectors(options, first, second, {}, &points);
    // On a disagreement the text stays empty, so a caller must look at `disagreement` before using
    // it.
    if (out.disagreement) return out;
    // The first authenticator is enough here, since both have just agreed on every test compared.
    // The sink appends to out.text and always returns true, so it never cuts the writing short.
    write_vectors(
        options, first,
        [&out](std::string_view piece) {
            out.text += piece;
            return true;
        },
        {}, &points);
    return out;
}

}  // namespace vectors
