// Every value of the table of the values (values/values.json) is sent by
// both programs to the picture, under the table's name, and is what the
// table's operation on its operands gives with the core's word arithmetic:
// a value added to the table that a program does not compute, or computes
// otherwise than the table says, fails here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "maa/mainloop.h"
#include "maa/modmul.h"
#include "maa/prelude.h"
#include "maa/trace.h"
#include "page_protocol/named_words.h"
#include "quorrel/cells.h"
#include "quorrel/key_schedule.h"
#include "quorrel/picture_words.h"
#include "quorrel/step.h"
#include "value_table/value_table.h"
#include "vantrel/picture_words.h"

namespace {

// The value sent under `name`, if it is sent.
std::optional<std::string> sent(const page_protocol::NamedWords& words, std::string_view name)
{
    for (const auto& [field, text] : words.fields())
        if (field == name) return text;
    return std::nullopt;
}

std::string hex(std::uint32_t w)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(w));
    return text;
}

// Both programs' words for one value: each sent, and equal to the core's.
void expect_sent_by_both(const page_protocol::NamedWords& vantrel, const page_protocol::NamedWords& quorrel,
                         std::string_view name, const std::optional<std::string>& core)
{
    const auto by_vantrel = sent(vantrel, name);
    const auto by_quorrel = sent(quorrel, name);
    EXPECT_TRUE(by_vantrel.has_value()) << "vantrel does not send " << name;
    EXPECT_TRUE(by_quorrel.has_value()) << "quorrel does not send " << name;
    if (core) {
        EXPECT_EQ(by_vantrel, core) << name << " as vantrel sends it";
        EXPECT_EQ(by_quorrel, core) << name << " as quorrel sends it";
    } else {
        EXPECT_EQ(by_vantrel, by_quorrel) << name;
    }
}

// The step as the table describes it, each operation on its operands with
// the core's word arithmetic: the value of every input and result by name.
std::map<std::string, std::uint32_t, std::less<>> step_by_the_table(const maa::StepValues& start)
{
    std::map<std::string, std::uint32_t, std::less<>> value;
#define TAKE_INPUT(name, member) value[name] = start.member;
    MAA_STEP_INPUTS(TAKE_INPUT)
#undef TAKE_INPUT
    const auto operand = [&](std::string_view o) -> std::uint32_t {
        if (o.empty()) return 0;
        if (o.front() >= '1' && o.front() <= '9') {
            const auto& earlier = value_table::step_results[std::stoul(std::string(o)) - 1];
            return value.at(std::string(earlier.name));
        }
        return value.at(std::string(o));
    };
    for (const auto& r : value_table::step_results) {
        const std::uint32_t a = operand(r.operand_a), b = operand(r.operand_b);
        maa::Registers regs;
        std::uint32_t made = 0;
        if (r.op == "cyc") made = maa::cyc(a);
        else if (r.op == "xor") made = a ^ b;
        else if (r.op == "add") made = a + b;
        else if (r.op == "or") made = a | b;
        else if (r.op == "and") made = a & b;
        else if (r.op == "mul1") made = maa::mul1(regs, a, b);
        else if (r.op == "mul2a") made = maa::mul2a(regs, a, b);
        else ADD_FAILURE() << r.name << ": no operation " << r.op;
        value[std::string(r.name)] = made;
    }
    return value;
}

struct StepStart {
    std::uint32_t x, y, v, w, m, a, b, c, d;
};

// Table 4's step, the standard constants on words that meet the products'
// edges, and words with every bit set.
const StepStart step_starts[] = {
    {0x00000002, 0x00000003, 0x00000003, 0x00000003, 0x00000005, 0x00000004, 0x00000001, 0xFFFFFFF7, 0xFFFFFFFB},
    {0xFFFFFFFF, 0x80000000, 0x12345678, 0xFECCAA6E, 0x00000000, 0x02040801, 0x00804021, 0xBFEF7FDF, 0x7DFEFBFF},
    {0xFFFFFFF0, 0xFFFFFFF0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
};

TEST(ValueTable, EveryStepValueIsSentByBothProgramsAsTheCoreComputesIt)
{
    for (const StepStart& at : step_starts) {
        SCOPED_TRACE(hex(at.x) + " " + hex(at.y) + " " + hex(at.m));
        maa::State st;
        st.x = at.x, st.y = at.y, st.v = at.v, st.w = at.w;
        st.a = at.a, st.b = at.b, st.c = at.c, st.d = at.d;
        const maa::StepValues core = maa::run_step(st, at.m);
        const auto by_the_table = step_by_the_table(core);

        quorrel::Cells cell{};
        namespace base = quorrel::base;
        const std::pair<quorrel::Base, std::uint32_t> words[] = {{base::x, at.x}, {base::y, at.y}, {base::v, at.v},
                                                                 {base::w, at.w}, {base::m, at.m}, {base::a, at.a},
                                                                 {base::b, at.b}, {base::c, at.c}, {base::d, at.d}};
        for (const auto& [where, value] : words) quorrel::set_word(cell, where, value);
        const page_protocol::StepWords by_quorrel = quorrel::step_words(quorrel::run_step(cell));
        const page_protocol::StepWords by_vantrel = vantrel::step_words(core);

        for (const auto& input : value_table::step_inputs)
            expect_sent_by_both(by_vantrel.inputs, by_quorrel.inputs, input.name,
                                hex(by_the_table.find(input.name)->second));
        for (const auto& result : value_table::step_results)
            expect_sent_by_both(by_vantrel.results, by_quorrel.results, result.name,
                                hex(by_the_table.find(result.name)->second));
        // And the table's lists are what the programs send, no more.
        EXPECT_EQ(by_vantrel.inputs.fields().size(), std::size(value_table::step_inputs));
        EXPECT_EQ(by_vantrel.results.fields().size(), std::size(value_table::step_results));
        EXPECT_EQ(by_quorrel.results.fields().size(), std::size(value_table::step_results));
    }
}

TEST(ValueTable, EveryPreludeWordIsSentByBothProgramsAsTheCoreComputesIt)
{
    // Table 3's key, one with bytes 00 and FF that the conditioning replaces,
    // and the key of all ones.
    const std::pair<std::uint32_t, std::uint32_t> keys[] = {
        {0x00000100, 0x00000080}, {0x00FF00FF, 0x00000000}, {0xFFFFFFFF, 0xFFFFFFFF}};
    for (const auto& [j, k] : keys) {
        SCOPED_TRACE(hex(j) + " " + hex(k));
        maa::State st;
        maa::DiscardTrace quiet;
        const maa::PreludeValues core = maa::prelude(st, j, k, maa::PreludeMode::normal, quiet);
        const page_protocol::PreludeWords by_vantrel = vantrel::prelude_words(core, false);

        quorrel::Cells cell{};
        quorrel::set_word(cell, quorrel::pair::j_k + 4, j);
        quorrel::set_word(cell, quorrel::pair::j_k, k);
        const page_protocol::PreludeWords by_quorrel =
            quorrel::prelude_words(quorrel::compute_prelude(cell, quorrel::pair::j_k, std::nullopt), false);

        for (const auto& word : value_table::prelude_words)
            expect_sent_by_both(by_vantrel.words, by_quorrel.words, word.name, sent(by_vantrel.words, word.name));
        EXPECT_EQ(by_vantrel.words.fields().size(), std::size(value_table::prelude_words));
        EXPECT_EQ(by_quorrel.words.fields().size(), std::size(value_table::prelude_words));
    }
}

}  // namespace
