#include "vectors/quorrel_authenticator.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/console_side.h"
#include "quorrel/algorithm.h"
#include "quorrel/cells.h"
#include "quorrel/console.h"
#include "quorrel/key_schedule.h"
#include "quorrel/procedures.h"
#include "quorrel/step.h"
#include "quorrel/tick_clock.h"

namespace vectors {

namespace {

// For quorrel's setting of the constants, which prints them and offers to
// type others: the lines go nowhere, and the question is answered with an
// empty line, which takes the standard set.
class SilentSide final : public platform::ConsoleSide {
public:
    void write(std::string_view) override {}
    void flush() override {}
    std::optional<std::string> read_line() override { return std::string(); }
    std::error_code read_failure() const override { return {}; }
    std::error_code write_failure() const override { return {}; }
};

}  // namespace

Authentication authenticate_with_quorrel(const Message& message)
{
    namespace base = quorrel::base;
    SilentSide side;
    quorrel::StillClock clock;  // setabcd does not read it
    quorrel::Console console(side, clock, quorrel::ConsoleSettings{});
    quorrel::Cells cell{};
    auto word = [&cell](quorrel::Base w) { return quorrel::word_value(cell, w); };

    // The opening of quorrel's tests 4 and 5: key, prelude, X, Y and V from
    // X0, Y0 and V0, the standard constants.
    quorrel::set_word(cell, base::j, message.j);
    quorrel::set_word(cell, base::k, message.k);
    quorrel::compute_prelude(cell, quorrel::pair::j_k, std::nullopt);
    quorrel::copyword(cell, base::x, base::x0);
    quorrel::copyword(cell, base::y, base::y0);
    quorrel::copyword(cell, base::v, base::v0);
    quorrel::setabcd(cell, console);

    Authentication a;
    a.x0 = word(base::x0);
    a.y0 = word(base::y0);
    a.v0 = word(base::v0);
    a.w = word(base::w);
    a.s = word(base::s);
    a.t = word(base::t);
    a.after_block.reserve(message.blocks.size());
    for (const Word m : message.blocks) {
        quorrel::set_word(cell, base::m, m);
        quorrel::run_untraced_step(cell);
        a.after_block.push_back({word(base::v), word(base::x), word(base::y)});
    }
    quorrel::copyword(cell, base::m, base::s);
    quorrel::run_untraced_step(cell);
    a.x_s = word(base::x);
    a.y_s = word(base::y);
    quorrel::copyword(cell, base::m, base::t);
    quorrel::run_untraced_step(cell);
    a.x_t = word(base::x);
    a.y_t = word(base::y);
    quorrel::logic(cell, base::z, base::x, base::y, quorrel::logic_xor);
    a.z = word(base::z);
    return a;
}

}  // namespace vectors
