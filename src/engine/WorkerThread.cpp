#include "engine/WorkerThread.h"

namespace engine {

struct WorkerThread::Jobs {
    Mutex mutex;
    CondVar wake;
    std::deque<Job> queue GUARDED_BY(mutex);
    bool stopping GUARDED_BY(mutex) = false;
};

WorkerThread::WorkerThread() : jobs_(std::make_shared<Jobs>()) {
    thread_ = std::thread([jobs = jobs_] { Run(jobs); });
}

WorkerThread::~WorkerThread() {
    Stop();
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::Detach() {
    Stop();
    if (thread_.joinable()) thread_.detach();
}

void WorkerThread::Stop() {
    std::deque<Job> dropped;
    {
        MutexLock lock(jobs_->mutex);
        jobs_->stopping = true;
        dropped.swap(jobs_->queue);
        jobs_->wake.NotifyAll();
    }
    // Their results read "dropped", so that a wait for one of them ends.
    for (auto& job : dropped) std::move(job).Run(false);
}

void WorkerThread::Enqueue(Job job) {
    {
        MutexLock lock(jobs_->mutex);
        if (!jobs_->stopping) {
            jobs_->queue.push_back(std::move(job));
            jobs_->wake.NotifyOne();
            return;
        }
    }
    // Too late to run: it ends as dropped, like the work a stopping worker leaves.
    std::move(job).Run(false);
}

void WorkerThread::Run(const std::shared_ptr<Jobs>& jobs) {
    while (true) {
        Job job;
        {
            MutexLock lock(jobs->mutex);
            while (jobs->queue.empty() && !jobs->stopping) jobs->wake.Wait(lock);
            if (jobs->stopping) return;
            job = std::move(jobs->queue.front());
            jobs->queue.pop_front();
        }
        std::move(job).Run(true);
    }
}

}  // namespace engine
