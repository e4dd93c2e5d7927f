// The core's values of a step and of a prelude as the words that the web
// page's picture is sent.
#pragma once

#include "maa/prelude_values.h"
#include "maa/step_values.h"
#include "page_protocol/picture_feed.h"

namespace vantrel {

page_protocol::StepWords step_words(const maa::StepValues& s);
page_protocol::PreludeWords prelude_words(const maa::PreludeValues& v, bool typed);

}  // namespace vantrel
