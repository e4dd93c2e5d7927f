// The messages a page message feed sends during one call, kept as one JSON
// object by their kinds, {"step":{...},"z":{...}}, for the page's compute
// modules, which return a call's values as the text the picture is sent
// during a session.
#pragma once

#include <string>

#include "page_protocol/picture_feed.h"

namespace page_protocol {

class MessageCapture {
public:
    // A feed whose messages this keeps, in place of any kept before. It
    // refers to this capture, which must outlive it.
    PageMessageFeed feed();

    // The messages kept since feed(), as one object ("{}" for none); the
    // text stays until the next call of json().
    const char* json();

private:
    std::string fields_;
    std::string object_;
};

}  // namespace page_protocol
