#include "page_protocol/page_bridge.h"

#include <emscripten/emscripten.h>

// self.maaWorker is set up by the worker script (web/js/program_worker.js)
// before the program starts.
EM_JS(void, maa_page_write, (const char* text, int n), { self.maaWorker.write(HEAPU8.slice(text, text + n)); });

EM_JS(void, maa_page_send, (const char* kind, int kind_n, const char* json, int json_n),
      { self.maaWorker.send(UTF8ToString(kind, kind_n), UTF8ToString(json, json_n)); });

// Waits for the page's answer and returns its length in bytes, -1 at the end
// of the input; maa_page_take then copies the bytes.
EM_ASYNC_JS(int, maa_page_wait, (int key), { return await self.maaWorker.read(key ? "key" : "line"); });

EM_JS(void, maa_page_take, (char* into), { HEAPU8.set(self.maaWorker.taken(), into); });

// The length of the session to replay, -1 for none; maa_page_take_session
// copies it.
EM_JS(int, maa_page_session_length, (), { return self.maaWorker.session ? self.maaWorker.session.length : -1; });

EM_JS(void, maa_page_take_session, (char* into), { HEAPU8.set(self.maaWorker.session, into); });

namespace page_protocol {

namespace {

int length_of(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

void page_write(std::string_view text)
{
    if (!text.empty()) maa_page_write(text.data(), length_of(text));
}

std::optional<std::string> page_read(PageRead what)
{
    const int n = maa_page_wait(what == PageRead::key ? 1 : 0);
    if (n < 0) return std::nullopt;
    std::string answer(static_cast<std::size_t>(n), '\0');
    if (n > 0) maa_page_take(answer.data());
    return answer;
}

std::optional<std::string> page_session()
{
    const int n = maa_page_session_length();
    if (n < 0) return std::nullopt;
    std::string session(static_cast<std::size_t>(n), '\0');
    if (n > 0) maa_page_take_session(session.data());
    return session;
}

void page_send(std::string_view kind, std::string_view json)
{
    maa_page_send(kind.data(), length_of(kind), json.data(), length_of(json));
}

PageStreambuf::int_type PageStreambuf::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    page_write(std::string_view(&ch, 1));
    return c;
}

std::streamsize PageStreambuf::xsputn(const char* text, std::streamsize n)
{
    page_write(std::string_view(text, static_cast<std::size_t>(n)));
    return n;
}

}  // namespace page_protocol
