/*
 * Joins the messages of a feed into one JSON object, each body inserted as it comes, so it must
 * already be valid JSON.
 */
#include "page_protocol/message_capture.h"

#include <string_view>

namespace page_protocol {

PageMessageFeed MessageCapture::feed()
{
    fields_.clear();
    return PageMessageFeed([this](std::string_view kind, std::string_view json) {
        if (!fields_.empty()) fields_ += ',';
        fields_.append("\"").append(kind).append("\":").append(json);
    });
}

const char* MessageCapture::json()
{
    object_ = "{" + fields_ + "}";
    return object_.c_str();
}

}  // namespace page_protocol
