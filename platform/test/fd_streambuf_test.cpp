// The stream buffer over a file descriptor: it reads what the descriptor
// gives up to its end and stays at the end once it has seen it, holds short
// writes until a sync or a full buffer, writes a long text at once, waits
// for a descriptor left non-blocking, gives back what it read ahead of a
// file, and throws the system's error when a read or write fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/fd_streambuf.h"

namespace {

constexpr std::size_t buffer_size = platform::FdStreambuf::buffer_size;
using traits = std::char_traits<char>;
using namespace std::chrono_literals;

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

// Takes `n` characters from the buffer, fewer if its input ends first.
std::string take(std::streambuf& buf, std::size_t n)
{
    std::string taken;
    for (; taken.size() < n && buf.sgetc() != traits::eof(); buf.sbumpc()) taken += traits::to_char_type(buf.sgetc());
    return taken;
}

// The two ends of a pipe, closed when the object goes.
struct Pipe {
    Pipe()
    {
        if (pipe(fds) != 0) fds[0] = fds[1] = -1;
    }
    ~Pipe()
    {
        for (const int fd : fds)
            if (fd >= 0) close(fd);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int fds[2];
};

void set_nonblocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

TEST(FdStreambuf, StaysAtTheEndOfATerminalOnceItHasSeenIt)
{
    // A terminal in its canonical mode gives an end of input for a Ctrl-D on
    // an empty line, and reads again after it.
    int master = -1, terminal = -1;
    ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
    termios settings{};
    tcgetattr(terminal, &settings);
    const std::string typed =
        std::string("ab") + static_cast<char>(settings.c_cc[VEOF]) + static_cast<char>(settings.c_cc[VEOF]) + "cd\n";
    ASSERT_EQ(write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    {
        platform::FdStreambuf buf(terminal);
        EXPECT_EQ(take(buf, 10), "ab");  // "ab" then the end
        EXPECT_EQ(buf.sgetc(), traits::eof()) << "the line typed after the end was read";
        EXPECT_EQ(buf.sbumpc(), traits::eof());
    }
    // The line after the end is still there for whoever reads next (not
    // waited for, should the buffer have taken it).
    set_nonblocking(terminal);
    char rest[8] = {};
    EXPECT_EQ(read(terminal, rest, sizeof rest), 3);
    EXPECT_EQ(std::string(rest), "cd\n");
    close(master);
    close(terminal);
}

TEST(FdStreambuf, GivesBackWhatItReadAheadOfAFile)
{
    const std::string content = "first\nsecond\n" + letters(buffer_size + 10) + "\nlast\n";
    const struct {
        const char* what;
        std::size_t taken;  // characters taken before the buffer goes
        off_t offset;       // where the file's offset is left
    } cases[] = {
        {"nothing read", 0, 0},
        {"part of the first line", 3, 3},
        {"the first line", 6, 6},
        {"past the first block read", buffer_size + 20, static_cast<off_t>(buffer_size + 20)},
        {"all of it, and the end seen", content.size() + 1, static_cast<off_t>(content.size())},
    };
    for (const auto& c : cases) {
        TempFile file;
        ASSERT_EQ(pwrite(file.fd(), content.data(), content.size(), 0), static_cast<ssize_t>(content.size()));
        lseek(file.fd(), 0, SEEK_SET);
        {
            platform::FdStreambuf buf(file.fd());
            EXPECT_EQ(take(buf, c.taken), content.substr(0, c.taken)) << c.what;
        }
        EXPECT_EQ(lseek(file.fd(), 0, SEEK_CUR), c.offset) << c.what;
    }
}

TEST(FdStreambuf, WhatItReadOfAPipeStaysRead)
{
    Pipe p;
    ASSERT_EQ(write(p.fds[1], "abc\ndef\n", 8), 8);
    close(p.fds[1]);
    p.fds[1] = -1;
    {
        platform::FdStreambuf buf(p.fds[0]);
        EXPECT_EQ(take(buf, 4), "abc\n");
    }
    char rest[8];
    EXPECT_EQ(read(p.fds[0], rest, sizeof rest), 0);
}

TEST(FdStreambuf, WaitsForANonBlockingInputThatGetsItsDataLate)
{
    Pipe p;
    set_nonblocking(p.fds[0]);
    std::thread late([&p] {
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(write(p.fds[1], "late\n", 5), 5);
        close(p.fds[1]);
        p.fds[1] = -1;
    });
    platform::FdStreambuf buf(p.fds[0]);
    std::string read;
    EXPECT_NO_THROW(read = take(buf, 100));
    late.join();
    EXPECT_EQ(read, "late\n");
}

TEST(FdStreambuf, WaitsForRoomInANonBlockingOutput)
{
    // Four times what the pipe holds, read slowly on the other side.
    const std::string text = letters(4 * buffer_size + 3);
    Pipe p;
    set_nonblocking(p.fds[1]);
    std::string received;
    std::thread reader([&p, &received] {
        char block[4096];
        std::this_thread::sleep_for(50ms);
        for (ssize_t n; (n = read(p.fds[0], block, sizeof block)) > 0;) {
            received.append(block, static_cast<std::size_t>(n));
            std::this_thread::sleep_for(1ms);
        }
    });
    {
        platform::FdStreambuf buf(p.fds[1]);
        EXPECT_NO_THROW({
            for (std::size_t at = 0; at < text.size(); at += 1000)
                buf.sputn(text.data() + at, static_cast<std::streamsize>(text.substr(at, 1000).size()));
            buf.pubsync();
        });
    }
    close(p.fds[1]);
    p.fds[1] = -1;
    reader.join();
    EXPECT_EQ(received, text);
}

}  // namespace
