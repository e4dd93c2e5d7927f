#include "vantrel/page_side.h"

#include <string>

namespace vantrel {

std::optional<char> PageSide::read_key()
{
    flush();
    const std::optional<std::string> key = page_protocol::page_read(page_protocol::PageRead::key);
    if (!key || key->empty()) return std::nullopt;
    return key->front() == '\r' ? enter_key : key->front();  // the Enter key sends CR
}

}  // namespace vantrel
