// The stream buffer over a file descriptor: it reads what the descriptor
// gives up to its end, holds short writes until a sync or a full buffer,
// writes a long text at once, and throws the system's error when a read or
// write fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fd_streambuf.h"

namespace {

constexpr std::size_t buffer_size = std::size_t{1} << 16;

// A temporary file, removed when closed; its descriptor for the buffer.
class TempFile {
public:
    TempFile() : file_(std::tmpfile()) {}
    ~TempFile() { std::fclose(file_); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fileno(file_); }

    std::string content() const
    {
        struct stat st {};
        fstat(fd(), &st);
        std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
        const ssize_t n = pread(fd(), bytes.data(), bytes.size(), 0);
        bytes.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
        return bytes;
    }

private:
    std::FILE* file_;
};

// A line of `size` letters, "a" to "w" over and over.
std::string letters(std::size_t size)
{
    std::string text(size, ' ');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 23);
    return text;
}

TEST(FdStreambuf, ReadsWhatTheDescriptorGivesUpToItsEnd)
{
    const std::string inputs[] = {"", "x", "ab\ncd\n", letters(buffer_size), letters(3 * buffer_size + 7)};
    for (const std::string& input : inputs) {
        TempFile file;
        ASSERT_EQ(pwrite(file.fd(), input.data(), input.size(), 0), static_cast<ssize_t>(input.size()));
        platform::FdStreambuf buf(file.fd());
        std::string read;
        for (auto c = buf.sbumpc(); c != std::char_traits<char>::eof(); c = buf.sbumpc())
            read.push_back(std::char_traits<char>::to_char_type(c));
        EXPECT_EQ(read, input) << input.size();
        EXPECT_EQ(buf.sgetc(), std::char_traits<char>::eof()) << input.size();
    }
}

TEST(FdStreambuf, HoldsShortWritesUntilASyncOrAFullBuffer)
{
    TempFile file;
    platform::FdStreambuf buf(file.fd());
    EXPECT_EQ(buf.sputn("abc", 3), 3);
    EXPECT_EQ(buf.sputc('d'), 'd');
    EXPECT_EQ(file.content(), "");
    EXPECT_EQ(buf.pubsync(), 0);
    EXPECT_EQ(file.content(), "abcd");

    // One character past a full buffer sends the buffer.
    const std::string text = letters(buffer_size + 1);
    for (const char c : text) buf.sputc(c);
    EXPECT_EQ(file.content(), "abcd" + text.substr(0, buffer_size));
    buf.pubsync();
    EXPECT_EQ(file.content(), "abcd" + text);
}

TEST(FdStreambuf, WritesATextLongerThanTheRoomLeftAtOnce)
{
    const std::size_t sizes[] = {buffer_size - 2, buffer_size + 1, 3 * buffer_size + 5};
    for (const std::size_t size : sizes) {
        TempFile file;
        platform::FdStreambuf buf(file.fd());
        const std::string text = letters(size);
        buf.sputn("xyz", 3);
        EXPECT_EQ(buf.sputn(text.data(), static_cast<std::streamsize>(size)), static_cast<std::streamsize>(size));
        // What was held goes first, then the text, all written now.
        EXPECT_EQ(file.content(), "xyz" + text) << size;
        buf.pubsync();
        EXPECT_EQ(file.content(), "xyz" + text) << size;
    }
}

// Opens `path` with `flags`; -1 stands for a descriptor that is not open.
int open_or_closed(const char* path, int flags) { return path ? open(path, flags) : -1; }

TEST(FdStreambuf, AFailedReadOrWriteThrowsTheSystemError)
{
    using Use = std::function<void(platform::FdStreambuf&)>;
    const Use read = [](platform::FdStreambuf& buf) { buf.sgetc(); };
    const Use write_held = [](platform::FdStreambuf& buf) {
        buf.sputn("abc", 3);
        buf.pubsync();
    };
    const Use write_long = [](platform::FdStreambuf& buf) {
        const std::string text = letters(2 * buffer_size);
        buf.sputn(text.data(), static_cast<std::streamsize>(text.size()));
    };
    const struct {
        const char* what;
        const char* path;  // null: no open descriptor
        int flags;
        Use use;
        int error;
    } cases[] = {
        {"write to /dev/full", "/dev/full", O_WRONLY, write_held, ENOSPC},
        {"long write to /dev/full", "/dev/full", O_WRONLY, write_long, ENOSPC},
        {"read of a directory", "/", O_RDONLY | O_DIRECTORY, read, EISDIR},
        {"read of a write-only descriptor", "/dev/null", O_WRONLY, read, EBADF},
        {"read of no descriptor", nullptr, 0, read, EBADF},
        {"write to no descriptor", nullptr, 0, write_held, EBADF},
    };
    for (const auto& c : cases) {
        const int fd = open_or_closed(c.path, c.flags);
        if (c.path) {
            ASSERT_GE(fd, 0) << c.what;
        }
        platform::FdStreambuf buf(fd);
        try {
            c.use(buf);
            ADD_FAILURE() << c.what << ": nothing thrown";
        } catch (const std::system_error& e) {
            EXPECT_EQ(e.code(), std::error_code(c.error, std::generic_category())) << c.what;
        }
        if (fd >= 0) close(fd);
    }
}

}  // namespace
