/*
 * Queues input bytes, each with a flag in a parallel container telling whether it has been shown,
 * so both must grow and shrink together. Lines are found by replaying the queue through a fresh
 * LineEditor, which lets has_line answer without changing anything; take_line then removes just
 * the bytes the replay used.
 */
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

void TypedAhead::clear()
{
    bytes_.clear();
    echoed_.clear();
}

std::size_t TypedAhead::edit_line(LineEditor& editor) const
{
    std::size_t n = 0;
    while (n < bytes_.size() && !editor.done()) {
        if (echoed_[n]) editor.take_as_is(bytes_[n]);
        else editor.type(bytes_[n]);
        ++n;
    }
    return n;
}

bool TypedAhead::has_line() const
{
    LineEditor editor(keys_);
    edit_line(editor);
    return editor.done();
}

Taken TypedAhead::take_line()
{
    LineEditor editor(keys_);
    Taken taken = take(edit_line(editor));
    // The raw bytes give way to the edited result: "1", DEL, "4\n" removes four bytes but yields
    // "4\n". Without a complete line, the whole queue is taken.
    taken.bytes = editor.line();
    taken.unshown = editor.echo();
    taken.end_of_input = editor.end_of_input();
    return taken;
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
    LineEditor editor(keys_);
    edit_line(editor);
    // Storing the edited text marked as shown keeps a later replay from applying an erase twice or
    // echoing again.
    bytes_ = editor.line();
    echoed_.assign(bytes_.size(), true);
    return editor.echo();
}

}  // namespace vantrel
