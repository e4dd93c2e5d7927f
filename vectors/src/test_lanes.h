// The tests of a file drawn and computed on worker threads and handed on in
// the file's order: the file as runs of tests (segments), each drawn from
// random streams (lanes), every stream drawn in its order by one worker at a
// time within a bounded window, so that the file is the same byte for byte
// for any number of threads. For generate alone, which includes it once.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "vectors/case_drawing.h"
#include "vectors/generate.h"
#include "vectors/test_case.h"

namespace vectors {

// The tests of a random stream (or of generator 1's one stream), drawn in
// their order: a group of the file, or every vector of generator 1 in the
// order of the record form.
class Lane {
public:
    Lane(const GenerateOptions& options, std::size_t place) : group_(std::in_place, options, place) {}
    explicit Lane(const GenerateOptions& o)
        : vectors_(std::in_place, o.seed, o.min_blocks, o.max_blocks, o.generator, o.kinds)
    {
    }
    TestPlan next()
    {
        if (group_) return group_->next();
        DrawnVector drawn = vectors_->draw(index_++);
        TestPlan plan;
        plan.place = drawn.place;
        plan.in_group = drawn.in_kind;
        plan.message = std::move(drawn.message);
        return plan;
    }

private:
    std::optional<GroupDrawer> group_;
    std::optional<VectorDrawer> vectors_;
    std::size_t index_ = 0;
};

// A run of tests in the file: the u-th (from 0) is drawn by lane
// lanes[u mod L], as the (u div L)-th of that lane. The record form's
// vectors of generator 2 take the kinds' lanes in turn; every other run has
// one lane.
struct Segment {
    std::vector<std::size_t> lanes;  // into Layout::lanes
    std::size_t size = 0;            // its tests
    bool vectors = false;            // the kinds' vectors in the record order, numbered from 1
    std::string before, after;       // the text before its first test and after its last
};

// Which drawing a lane is, the same in both passes: a group's place, or
// generator 1's vectors in their order.
constexpr std::size_t vectors_in_order = ~std::size_t{0};

struct Layout {
    std::vector<Lane> lanes;
    std::vector<std::size_t> keys;  // of each lane
    std::vector<Segment> segments;
};

inline std::size_t lane_tests(const Segment& s, std::size_t turn)
{
    return (s.size + s.lanes.size() - 1 - turn) / s.lanes.size();
}

// A task's tests of one lane, and how many: a few, more when they are short
// (a power of two of at least 4, so that a set of kept state is not split).
inline std::size_t tests_a_task(std::size_t max_blocks)
{
    std::size_t n = 4;
    while (n < 64 && n * std::max<std::size_t>(max_blocks, 1) < 512) n *= 2;
    return n;
}

// Where the first pass found each lane's drawing every so many tests, so
// that the second may draw a lane from several of them at once.
struct DrawingPoints::Kept {
    GenerateOptions options;  // of the first pass
    std::size_t per_task = 4;
    std::map<std::size_t, std::size_t> spacing;                  // of each lane's points, by its key
    std::map<std::size_t, std::vector<std::optional<Lane>>> at;  // the lane before its test spacing * i
};


// At most this many points a lane, so that they take the same memory for any count.
constexpr std::size_t points_a_lane = 128;

inline std::size_t point_spacing(std::size_t tests, std::size_t per_task)
{
    const std::size_t wanted = (tests + points_a_lane - 1) / points_a_lane;
    return std::max(per_task, (wanted + per_task - 1) / per_task * per_task);
}

template <class Result, class Work, class Consume>
bool run_tests(Layout& layout, unsigned threads, std::size_t max_blocks, Detail detail, Work work, Consume consume,
               DrawingPoints* keep = nullptr, const DrawingPoints* resume = nullptr)
{
    const std::size_t per_task = tests_a_task(max_blocks);
    // A chained test costs its links: one a task.
    std::vector<std::size_t> lane_task(layout.lanes.size(), per_task);
    for (std::size_t lane = 0; lane < layout.lanes.size(); ++lane)
        if (layout.keys[lane] == chain_place) lane_task[lane] = 1;
    // Each lane's points: where they are kept, or drawn from, and how far apart.
    std::vector<std::vector<std::optional<Lane>>*> kept_at(layout.lanes.size(), nullptr);
    std::vector<const std::vector<std::optional<Lane>>*> resume_at(layout.lanes.size(), nullptr);
    std::vector<std::size_t> spacing(layout.lanes.size(), 0);
    if (keep != nullptr) {
        keep->kept = std::make_unique<DrawingPoints::Kept>();
        keep->kept->per_task = per_task;
    }
    for (const Segment& s : layout.segments)
        for (std::size_t turn = 0; turn < s.lanes.size(); ++turn) {
            const std::size_t lane = s.lanes[turn], key = layout.keys[lane], n = lane_tests(s, turn);
            if (keep != nullptr) {
                spacing[lane] = point_spacing(n, lane_task[lane]);
                keep->kept->spacing[key] = spacing[lane];
                auto& points = keep->kept->at[key];
                points.assign((n + spacing[lane] - 1) / spacing[lane], std::nullopt);
                kept_at[lane] = &points;
            } else if (resume != nullptr && resume->kept && resume->kept->per_task == per_task) {
                const auto found = resume->kept->at.find(key);
                const std::size_t apart = point_spacing(n, lane_task[lane]);
                if (found != resume->kept->at.end() && resume->kept->spacing.at(key) == apart &&
                    found->second.size() == (n + apart - 1) / apart &&
                    std::all_of(found->second.begin(), found->second.end(),
                                [](const std::optional<Lane>& point) { return point.has_value(); })) {
                    spacing[lane] = apart;
                    resume_at[lane] = &found->second;
                }
            }
        }
    // The lane's drawing before its test j, kept when j is a point.
    auto keep_point = [&](std::size_t lane, std::size_t j, const Lane& drawing) {
        if (kept_at[lane] != nullptr && j % spacing[lane] == 0) (*kept_at[lane])[j / spacing[lane]].emplace(drawing);
    };

    // Every test on this thread, in order.
    auto alone = [&] {
        for (const Segment& s : layout.segments)
            for (std::size_t u = 0; u < s.size; ++u) {
                const std::size_t lane = s.lanes[u % s.lanes.size()];
                keep_point(lane, u / s.lanes.size(), layout.lanes[lane]);
                if (!consume(s, u, work(s, u, layout.lanes[lane].next()))) {
                    if (keep != nullptr) keep->kept.reset();  // points of a pass cut short are not all there
                    return false;
                }
            }
        return true;
    };
    if (threads <= 1) return alone();

    // The window holds every worker's drawing a few times over, as far as
    // tests of 2^16 lines of values in all (1024 tests at most), and always
    // twice a task of each worker and a round of the widest segment's lanes.
    // Its tests drawn and not yet computed hold their messages.
    std::size_t widest = 1;
    for (const Segment& s : layout.segments) widest = std::max(widest, s.lanes.size());
    // A result without text (the first pass's) takes no room: a window four
    // times wider lets the drawing run further ahead of the computing.
    const bool texts = !std::is_same_v<Result, std::optional<Disagreement>>;
    const std::size_t lines_a_test =
        texts ? std::max<std::size_t>(max_blocks, 1) * (detail == Detail::every_block ? 4 : 1) : 1;
    const std::size_t window =
        std::max(2 * per_task * std::max<std::size_t>(widest, threads),
                 std::min({std::size_t{1024}, (std::size_t{1} << 16) / lines_a_test,
                           (texts ? 4 : 16) * per_task * std::max<std::size_t>(widest, threads)}));
    // Of each lane: its segment and turn there, its tests, where its tests start in the run.
    struct LaneAt {
        std::size_t segment = 0, turn = 0, tests = 0;
    };
    std::vector<LaneAt> lane_at(layout.lanes.size());
    std::vector<std::size_t> starts;  // of each segment's tests in the whole run
    {
        std::size_t at = 0;
        for (std::size_t i = 0; i < layout.segments.size(); ++i) {
            const Segment& s = layout.segments[i];
            starts.push_back(at);
            for (std::size_t turn = 0; turn < s.lanes.size(); ++turn)
                lane_at[s.lanes[turn]] = LaneAt{i, turn, lane_tests(s, turn)};
            at += s.size;
        }
    }
    // The place in the run of a lane's test j.
    auto run_index = [&](std::size_t lane, std::size_t j) {
        const LaneAt& l = lane_at[lane];
        return starts[l.segment] + j * layout.segments[l.segment].lanes.size() + l.turn;
    };

    struct Slot {
        std::optional<Result> result;  // computed, waiting to be consumed
    };
    std::vector<Slot> slots(window);
    // Tests drawn, waiting to be computed: a lane's from first to last - 1.
    struct Drawn {
        std::size_t lane = 0, first = 0, last = 0;
        std::vector<TestPlan> plans;
    };
    std::deque<Drawn> to_compute;
    // A drawing in progress: a lane from its first test, or a copy of one
    // of its points up to the next (a block). Drawn by one worker at a time.
    struct Drawing {
        std::size_t lane = 0;
        std::optional<Lane> own;  // of a block from a point
        Lane* drawer = nullptr;
        std::size_t next = 0, end = 0;  // its tests still to draw
        bool busy = false;
    };
    std::list<Drawing> drawings;
    std::vector<std::size_t> next_block(layout.lanes.size(), 1);  // of the lanes drawn from points
    auto blocks_of = [&](std::size_t lane) { return (lane_at[lane].tests + spacing[lane] - 1) / spacing[lane]; };
    for (std::size_t lane = 0; lane < layout.lanes.size(); ++lane) {
        const std::size_t n = lane_at[lane].tests;
        if (n == 0) continue;
        drawings.push_back(Drawing{lane, std::nullopt, &layout.lanes[lane], 0,
                                   resume_at[lane] != nullptr ? std::min(spacing[lane], n) : n, false});
    }

    std::mutex mutex;
    // The writer waits on `ready`, the workers for something to do on `work_to_do`.
    std::condition_variable ready, work_to_do;
    // The window is opened to the workers every so many tests, not after
    // each, so that they are not woken more often than they can take a job.
    const std::size_t room_step = std::max<std::size_t>(1, window / 8);
    std::size_t consumed = 0;               // tests consumed, in order
    std::size_t opened = 0;                 // consumed when the workers were last told
    std::size_t awaited = ~std::size_t{0};  // the test the writer waits for, if it does
    bool stop = false;
    std::exception_ptr failure;

    // A job: drawing the next tests of a drawing, or computing tests drawn.
    struct Job {
        Drawing* drawing = nullptr;
        std::size_t first = 0, last = 0;  // the drawing's tests to draw
        Drawn compute;
    };
    // The job most urgent (the one whose first test comes first in the
    // run), drawing before computing; false when there is none yet.
    auto take_job = [&](Job& job) {
        Drawing* best = nullptr;
        std::size_t best_at = ~std::size_t{0};
        std::size_t new_block_lane = ~std::size_t{0};
        for (Drawing& d : drawings) {
            if (d.busy || d.next >= d.end) continue;
            const std::size_t last = std::min(d.next + lane_task[d.lane], d.end) - 1;
            if (run_index(d.lane, last) >= consumed + window) continue;
            const std::size_t at = run_index(d.lane, d.next);
            if (at < best_at) {
                best = &d;
                best_at = at;
            }
        }
        for (std::size_t lane = 0; lane < layout.lanes.size(); ++lane) {
            if (resume_at[lane] == nullptr || next_block[lane] >= blocks_of(lane)) continue;
            const std::size_t first = next_block[lane] * spacing[lane];
            const std::size_t last = std::min(first + lane_task[lane], lane_at[lane].tests) - 1;
            if (run_index(lane, last) >= consumed + window) continue;
            const std::size_t at = run_index(lane, first);
            if (at < best_at) {
                best = nullptr;
                best_at = at;
                new_block_lane = lane;
            }
        }
        if (new_block_lane != ~std::size_t{0}) {
            const std::size_t lane = new_block_lane, block = next_block[lane]++;
            const std::size_t first = block * spacing[lane];
            Drawing& d = drawings.emplace_back();
            d.lane = lane;
            d.own.emplace(*(*resume_at[lane])[block]);
            d.drawer = &*d.own;
            d.next = first;
            d.end = std::min(first + spacing[lane], lane_at[lane].tests);
            best = &d;
        }
        if (best != nullptr) {
            best->busy = true;
            job.drawing = best;
            job.first = best->next;
            job.last = std::min(best->next + lane_task[best->lane], best->end);
            return true;
        }
        if (to_compute.empty()) return false;
        job.drawing = nullptr;
        job.compute = std::move(to_compute.front());
        to_compute.pop_front();
        return true;
    };
    auto worker = [&] {
        std::vector<Result> results;
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                work_to_do.wait(lock, [&] { return stop || take_job(job); });
                if (stop) {
                    if (job.drawing != nullptr) job.drawing->busy = false;
                    return;
                }
            }
            try {
                if (job.drawing != nullptr) {
                    Drawing& d = *job.drawing;
                    Drawn drawn_now{d.lane, job.first, job.last, {}};
                    drawn_now.plans.reserve(job.last - job.first);
                    for (std::size_t j = job.first; j < job.last; ++j) {
                        keep_point(d.lane, j, *d.drawer);
                        drawn_now.plans.push_back(d.drawer->next());
                    }
                    {
                        std::lock_guard lock(mutex);
                        to_compute.push_back(std::move(drawn_now));
                        d.next = job.last;
                        d.busy = false;
                        if (d.next >= d.end) {
                            for (auto it = drawings.begin(); it != drawings.end(); ++it)
                                if (&*it == &d) {
                                    drawings.erase(it);
                                    break;
                                }
                        }
                    }
                    // A worker for the tests drawn, and one for the drawing's next tests.
                    work_to_do.notify_one();
                    work_to_do.notify_one();
                    continue;
                }
                Drawn& c = job.compute;
                const LaneAt& l = lane_at[c.lane];
                const Segment& s = layout.segments[l.segment];
                results.clear();
                for (std::size_t j = c.first; j < c.last; ++j)
                    results.push_back(work(s, j * s.lanes.size() + l.turn, std::move(c.plans[j - c.first])));
                bool is_awaited = false;
                {
                    std::lock_guard lock(mutex);
                    for (std::size_t j = c.first; j < c.last; ++j) {
                        const std::size_t at = run_index(c.lane, j);
                        slots[at % window].result.emplace(std::move(results[j - c.first]));
                        is_awaited = is_awaited || at == awaited;
                    }
                }
                if (is_awaited) ready.notify_one();
            } catch (...) {
                {
                    std::lock_guard lock(mutex);
                    if (!failure) failure = std::current_exception();
                    stop = true;
                }
                ready.notify_all();
                work_to_do.notify_all();
                return;
            }
        }
    };

    std::vector<std::thread> workers;
    auto finish = [&] {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        work_to_do.notify_all();
        ready.notify_all();
        for (std::thread& t : workers) t.join();
    };
    bool completed = true;
    bool failed = false;  // a worker's failure, as seen under the lock
    try {
        // As many workers as can be started; with none, no test is drawn yet
        // and this thread does them all.
        for (unsigned i = 0; i < threads; ++i) {
            try {
                workers.emplace_back(worker);
            } catch (const std::system_error&) {
                break;
            }
        }
        if (workers.empty()) return alone();
        std::size_t at = 0;
        for (const Segment& s : layout.segments) {
            for (std::size_t u = 0; u < s.size; ++u, ++at) {
                std::optional<Result> result;
                {
                    std::unique_lock lock(mutex);
                    // Before waiting, the window as far as it has come: a
                    // worker may wait for it to draw this test.
                    if (!slots[at % window].result && opened != consumed) {
                        opened = consumed;
                        work_to_do.notify_all();
                    }
                    awaited = at;
                    ready.wait(lock, [&] { return failure || slots[at % window].result.has_value(); });
                    awaited = ~std::size_t{0};
                    failed = failure != nullptr;
                    if (failed) break;
                    result.swap(slots[at % window].result);
                }
                const bool more = consume(s, u, std::move(*result));
                {
                    std::lock_guard lock(mutex);
                    consumed = at + 1;
                }
                if ((at + 1) % room_step == 0) {
                    opened = at + 1;
                    work_to_do.notify_all();
                }
                if (!more) {
                    completed = false;
                    break;
                }
            }
            if (!completed || failed) break;
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    if (failure) std::rethrow_exception(failure);
    if (keep != nullptr && !completed) keep->kept.reset();  // points of a pass cut short are not all there
    return completed;
}

}  // namespace vectors
