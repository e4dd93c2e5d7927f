/*
 * Runs one step on the words in the cell array, either recording each intermediate word or not.
 * Both entry points use the same template, so a traced step and an untraced one carry out the same
 * operations. V, X and Y are updated in place and serve as input to the next step.
 */
#include "quorrel/step.h"

#include "quorrel/procedures.h"

namespace quorrel {

namespace {

// The step's operations in order; after each, keep(field, w) is told the
// field of StepValues that the result word w fills; the products keep their
// inner words where `inner` says (nowhere when it is null).
template <class Keep>
void step(Cells& cell, Keep keep, StepValues* inner)
{
    cyc(cell, base::v);
    keep(&StepValues::v_cyc, base::v);
    logic(cell, base::e, base::v, base::w, logic_xor);
    keep(&StepValues::e, base::e);
    logic(cell, base::x, base::x, base::m, logic_xor);
    keep(&StepValues::x_xor_m, base::x);
    logic(cell, base::y, base::y, base::m, logic_xor);
    keep(&StepValues::y_xor_m, base::y);
    // F is taken from Y and G from X while both are only XORed with M; the products below
    // overwrite X and Y, so F and G must be finished first.
    add32(cell, base::f, base::e, base::y);
    keep(&StepValues::f_add, base::f);
    add32(cell, base::g, base::e, base::x);
    keep(&StepValues::g_add, base::g);
    logic(cell, base::f, base::f, base::a, logic_or);
    keep(&StepValues::f_or, base::f);
    logic(cell, base::g, base::g, base::b, logic_or);
    keep(&StepValues::g_or, base::g);
    logic(cell, base::f, base::f, base::c, logic_and);
    keep(&StepValues::f_and, base::f);
    logic(cell, base::g, base::g, base::d, logic_and);
    keep(&StepValues::g_and, base::g);
    mul1(cell, base::x, base::x, base::f, inner ? &inner->x_mul1_kept : nullptr);
    keep(&StepValues::x_mul1, base::x);
    mul2a(cell, base::y, base::y, base::g, inner ? &inner->y_mul2a_kept : nullptr);
    keep(&StepValues::y_mul2a, base::y);
}

}  // namespace

StepValues run_step(Cells& cell)
{
    // The inputs are copied before the step, which overwrites X, Y and V.
    StepValues s;
    s.x = word_cells(cell, base::x);
    s.y = word_cells(cell, base::y);
    s.v = word_cells(cell, base::v);
    s.w = word_cells(cell, base::w);
    s.m = word_cells(cell, base::m);
    s.a = word_cells(cell, base::a);
    s.b = word_cells(cell, base::b);
    s.c = word_cells(cell, base::c);
    s.d = word_cells(cell, base::d);
    // The callback copies each word at once, since F, G, X and Y are reused for later results.
    step(
        cell, [&](WordCells StepValues::*field, Base w) { s.*field = word_cells(cell, w); }, &s);
    return s;
}

void run_untraced_step(Cells& cell)
{
    step(
        cell, [](WordCells StepValues::*, Base) {}, nullptr);
}

}  // namespace quorrel
