// quorrel's values of a step and of a prelude, kept as cells, as the words
// that the web page's picture is sent.
#pragma once

#include "page_protocol/picture_feed.h"
#include "quorrel/key_schedule.h"
#include "quorrel/step.h"

namespace quorrel {

page_protocol::StepWords step_words(const StepValues& s);
page_protocol::PreludeWords prelude_words(const PreludeValues& v, bool typed);

}  // namespace quorrel
