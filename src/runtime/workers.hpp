#pragma once
// A few threads that draw with the caller: work that must be done whole within one frame step
// (capturing every frame of a clip) is shared out among them and the step waits for all of it.
//
// What a helper thread draws stays its own: it keeps its own copies of the art it paints, its
// own colour-transformed copies and its own render counts (added to the caller's when the work
// is done), and it never lists its rasters with the frame's caches, so nothing the screen's
// frame does reaches into its work. Work given to the helpers must only build and draw display
// objects of its own (not on the stage, not shared with the caller's).
#include <exception>
#include <functional>
#include <vector>

namespace rt {

// Helper threads the work may use besides the caller (0: everything runs on the caller).
// By default one less than the machine's cores, at most kMaxWorkers.
int workerCount();
void setWorkerCount(int n);
constexpr int kMaxWorkers = 8;

// Runs every job and returns when all are done: job 0 on the caller, the others on the helper
// threads (or the caller, when there are fewer helpers than jobs). The failure of each job, if
// any, is in the same place of the result.
std::vector<std::exception_ptr> runJobs(const std::vector<std::function<void()>>& jobs);

// True on a helper thread while it runs a job.
bool onWorkerThread();

} // namespace rt
