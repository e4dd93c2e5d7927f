/*
 * Records what a program shows now as the expected screen of each file named on the command line.
 * The extension decides the path: a .case transcript is read, given the new screen and status and
 * written back in place, while a .txt file is bare input whose screen goes to a .screen file
 * beside it. An argument that cannot be used is reported and passed over, but a failed write ends
 * the run.
 */
#include "testsupport/recording.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "testsupport/text.h"
#include "testsupport/transcripts.h"

namespace testsupport {

namespace {

// Writes `text` to `file` unless the file holds it already; names each file
// written. Returns false when it could not be written.
bool write_if_changed(const std::filesystem::path& file, const std::string& text)
{
    if (std::filesystem::exists(file) && read_file(file) == text) return true;
    std::ofstream out(file, std::ios::binary);
    out << text;
    // The flush brings out write errors while they can still be reported; the destructor would
    // close the file without a word.
    if (!out.flush()) {
        std::cerr << file.string() << ": could not be written\n";
        return false;
    }
    std::cout << "recorded " << file.string() << "\n";
    return true;
}

}  // namespace

// Returns 0, or 2 if an argument was passed over, or 3 at once when a write fails, even after an
// earlier 2.
int record_screens(int argc, const char* const* argv, const RunOf& run_of)
{
    int status = 0;
    for (int n = 1; n < argc; ++n) {
        const std::filesystem::path file = argv[n];
        if (file.extension() == ".case") {
            Transcript t;
            try {
                t = read_transcript(file);
            } catch (const std::runtime_error& e) {
                std::cerr << e.what() << "\n";
                status = 2;
                continue;
            }
            const RecordedRun run = run_of(t.input, t.clock);
            t.screen = run.screen;
            t.status = run.status;
            if (!write_if_changed(file, transcript_text(t))) return 3;
        } else if (file.extension() == ".txt") {
            std::filesystem::path screen = file;
            screen.replace_extension(".screen");
            if (!write_if_changed(screen, run_of(read_file(file), std::nullopt).screen)) return 3;
        } else {
            std::cerr << file.string() << ": neither a transcript (.case) nor an example (.txt)\n";
            status = 2;
        }
    }
    return status;
}

}  // namespace testsupport
