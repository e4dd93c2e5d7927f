#include "vantrel/typed_ahead.h"

#include "vantrel/key_sequence.h"

namespace vantrel {

void TypedAhead::add(std::string_view bytes, bool echoed)
{
    bytes_ += bytes;
    echoed_.insert(echoed_.end(), bytes.size(), echoed);
}

Taken TypedAhead::take(std::size_t n)
{
    Taken taken{bytes_.substr(0, n), {}};
    for (std::size_t i = 0; i < taken.bytes.size(); ++i)
        if (!echoed_[i]) taken.unshown += taken.bytes[i];
    bytes_.erase(0, taken.bytes.size());
    echoed_.erase(echoed_.begin(), echoed_.begin() + static_cast<std::ptrdiff_t>(taken.bytes.size()));
    return taken;
}

Taken TypedAhead::take_line()
{
    const std::size_t end = bytes_.find('\n');
    return take(end == std::string::npos ? bytes_.size() : end + 1);
}

bool TypedAhead::has_key() const
{
    for (std::size_t length = 1; length <= bytes_.size(); ++length)
        if (key_complete(std::string_view(bytes_).substr(0, length))) return true;
    return false;
}

Taken TypedAhead::take_key()
{
    std::size_t length = 1;
    while (length < bytes_.size() && !key_complete(std::string_view(bytes_).substr(0, length))) ++length;
    return take(length);
}

std::string TypedAhead::show_all()
{
    std::string unshown;
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (!echoed_[i]) unshown += bytes_[i];
        echoed_[i] = true;
    }
    return unshown;
}

}  // namespace vantrel
