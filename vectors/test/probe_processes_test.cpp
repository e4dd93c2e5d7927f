// maa-vectors probe and the processes it starts: its program is given the
// questions whatever standard descriptors probe itself was given; every
// process the program starts ends with the run, passed or failed, and when
// probe is ended by a signal; a program that exits while a process it
// started holds the pipes is reported as ended.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testsupport/program_command.h"
#include "testsupport/text.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string programs = MAA_PROBE_PROGRAMS;

// A folder of this test's own, removed with what it holds.
class Scratch {
public:
    Scratch()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "probe-processes.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        folder_ = pattern;
    }
    ~Scratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    std::string folder() const { return folder_.string(); }

private:
    std::filesystem::path folder_;
};

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The standard descriptors probe is started with: each a file, or closed.
struct Descriptors {
    std::array<bool, 3> closed{};  // standard input, output, error
};

// maa-vectors probe started as a shell starts it, standard input from
// /dev/null, output and error into files, unless closed; its TMPDIR the
// scratch folder, where it writes a long question.
pid_t start_probe(const std::vector<std::string>& args, const Scratch& scratch, Descriptors d = {})
{
    const std::vector<std::string> command = testsupport::program_command(MAA_VECTORS_PATH, args);
    const std::string out = scratch.path("out"), err = scratch.path("err");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fds[3] = {::open("/dev/null", O_RDONLY), ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                            ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)};
        for (int i = 0; i < 3; ++i) ::dup2(fds[i], i);
        for (int i = 0; i < 3; ++i) {
            if (fds[i] > 2) ::close(fds[i]);
            if (d.closed[static_cast<std::size_t>(i)]) ::close(i);
        }
        for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(s, SIG_DFL);
        ::setenv("TMPDIR", scratch.folder().c_str(), 1);  // the test runs no other thread
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        testsupport::exec_command(command);
        ::_exit(127);
    }
    return pid;
}

// The wait status of the probe, which must end within `limit`.
int wait_for(pid_t pid, std::chrono::seconds limit)
{
    const auto deadline = Clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << "probe did not end within " << limit.count() << " s";
            return -1;
        }
        std::this_thread::sleep_for(10ms);
    }
    return status;
}

// The process ids written into the file, one a line.
std::vector<pid_t> pids_in(const std::string& path)
{
    std::vector<pid_t> pids;
    for (const std::string& line : testsupport::lines_of(read_file(path)))
        if (!line.empty()) pids.push_back(static_cast<pid_t>(std::stol(line)));
    return pids;
}

// Whether the process has ended: there is none of that id, or one that has
// ended and waits only to be reaped (by init, whatever it is here).
bool ended(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return true;
    const auto name_end = text.rfind(')');
    return name_end != std::string::npos && name_end + 2 < text.size() &&
           (text[name_end + 2] == 'Z' || text[name_end + 2] == 'X');
}

// Each process of the file is found ended within a moment; any left is
// killed, so that a failed test leaves nothing behind either.
void expect_all_ended(const std::string& pids_path, std::size_t at_least)
{
    const std::vector<pid_t> pids = pids_in(pids_path);
    EXPECT_GE(pids.size(), at_least);
    const auto deadline = Clock::now() + 3s;
    for (const pid_t pid : pids) {
        while (!ended(pid) && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
        EXPECT_TRUE(ended(pid)) << "process " << pid << " is left behind";
        if (!ended(pid)) ::kill(pid, SIGKILL);
    }
}

std::vector<std::string> probe_args(const std::vector<std::string>& options, const std::string& script)
{
    std::vector<std::string> args = {"probe"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"--", "/bin/sh", "-c", script});
    return args;
}

TEST(ProbeProcesses, TheProgramIsGivenTheQuestionsWhateverDescriptorsProbeWasGiven)
{
    struct Case {
        std::array<bool, 3> closed;
    };
    const Case cases[] = {
        {{false, false, false}}, {{true, false, false}}, {{false, true, false}}, {{false, false, true}},
        {{true, true, false}},   {{true, false, true}},  {{false, true, true}},  {{true, true, true}},
    };
    for (const Case& c : cases) {
        Scratch scratch;
        SCOPED_TRACE(std::string("closed: ") + (c.closed[0] ? "0 " : "") + (c.closed[1] ? "1 " : "") +
                     (c.closed[2] ? "2" : ""));
        // The program writes on its standard error, and keeps the questions it reads.
        const std::string script =
            "echo a note >&2 && tee " + scratch.path("questions") + " | python3 " + programs + "/maa_answer.py";
        const pid_t pid = start_probe(probe_args({"--count", "5"}, script), scratch, {c.closed});
        const int status = wait_for(pid, 30s);
        EXPECT_EQ(testsupport::lines_of(read_file(scratch.path("questions"))).size(), 9u)
            << "five vectors and the four of the kept-state group";
        ASSERT_TRUE(WIFEXITED(status)) << status;
        if (!c.closed[1]) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(read_file(scratch.path("out")), "All 9 tests passed, each answered within 5 s.\n");
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 3);  // the report cannot be written
        }
        if (!c.closed[2]) {
            EXPECT_EQ(read_file(scratch.path("err")),
                      std::string("a note\n") +
                          (c.closed[1] ? "maa-vectors: write error: Bad file descriptor\n" : ""));
        }
    }
}

// The program's script starts `sleep 300` beside it first, with the pipes
// probe gave it as its output, and writes its id into PIDS.
const std::string grandchild = "sleep 300 2>/dev/null & echo $! >> PIDS; ";

std::string with_pids(std::string script, const Scratch& scratch)
{
    const std::string pids = scratch.path("pids");
    for (std::size_t at; (at = script.find("PIDS")) != std::string::npos;) script.replace(at, 4, pids);
    return script;
}

TEST(ProbeProcesses, EveryProcessTheProgramStartsEndsWithTheRun)
{
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::string script;
        int status;
        std::string report;  // the report starts so
        std::size_t runs;    // at least, each leaving a process
    };
    const std::string answer = "exec python3 " + programs + "/maa_answer.py";
    const std::string faulty = "exec python3 " + programs + "/maa_faulty.py mul1-ffffffff";
    const Case cases[] = {
        {"a run that passed", {"--count", "5"}, grandchild + answer, 0, "All 9 tests passed", 1},
        {"the program ends while what it started holds the pipes",
         {"--count", "5", "--time-limit", "30"},
         grandchild + "exit 4",
         1,
         "The program ended (status 4) before it answered test 1 of 9",
         1},
        {"a failure shrunk, every run of it", {"--count", "200"}, grandchild + faulty, 1, "Test ", 3},
        {"a program that hangs",
         {"--count", "5", "--time-limit", "1"},
         grandchild + "exec sleep 300",
         1,
         "No answer to test 1 of 9 ",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const auto begun = Clock::now();
        const int status = wait_for(start_probe(probe_args(c.options, with_pids(c.script, scratch)), scratch), 60s);
        const std::string out = read_file(scratch.path("out"));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << status << "\n" << out;
        EXPECT_EQ(out.rfind(c.report, 0), 0u) << out;
        EXPECT_EQ(read_file(scratch.path("err")), "");
        EXPECT_LT(Clock::now() - begun, 20s);
        // A long question is written whole to a file in TMPDIR.
        if (const std::size_t named = out.find("  whole question ("); named != std::string::npos) {
            const std::size_t at = out.find("): " + scratch.folder() + "/maa-vectors-question-", named);
            ASSERT_NE(at, std::string::npos) << out;
            const std::string path = out.substr(at + 3, out.find('\n', at) - at - 3);
            const std::size_t question = out.find("  question: ") + 12;
            const std::string shown = out.substr(question, out.find("...\n", question) - question);
            const std::string whole = read_file(path);
            EXPECT_EQ(whole.rfind(shown, 0), 0u) << path << ": " << whole;
            EXPECT_GT(whole.size(), shown.size() + 3);
            EXPECT_EQ(whole.find('\n'), whole.size() - 1);
        }
        expect_all_ended(scratch.path("pids"), c.runs);
    }
}

TEST(ProbeProcesses, ProbeEndedBySignalEndsTheProgramAndWhatItStartedThenEndsByThatSignal)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        Scratch scratch;
        const std::string script = with_pids(grandchild + "echo $$ >> PIDS; exec sleep 300", scratch);
        const pid_t pid = start_probe(probe_args({"--count", "5", "--time-limit", "60"}, script), scratch);
        const auto deadline = Clock::now() + 10s;
        while (pids_in(scratch.path("pids")).size() < 2 && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
        ASSERT_EQ(pids_in(scratch.path("pids")).size(), 2u);
        ::kill(pid, signal);
        const int status = wait_for(pid, 10s);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(read_file(scratch.path("out")), "");
        EXPECT_EQ(read_file(scratch.path("err")), "");
        expect_all_ended(scratch.path("pids"), 2);
    }
}

}  // namespace
