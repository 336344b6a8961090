/*
 * Passes file decodes to one worker thread and collects the results. Request queues a job and
 * wakes the worker, Run decodes it through DecodeNow, and Take hands over what is finished; the id
 * ties a result to its request.
 */
#include "engine/render/PictureDecoder.h"

#include <utility>

namespace engine::render {

PictureDecoder::PictureDecoder() : worker_([this](std::stop_token stop) { Run(stop); }) {}

// The join comes after this body, in the destructor of worker_, while the mutex and both queues
// still exist.
PictureDecoder::~PictureDecoder() {
    worker_.request_stop();
    wake_.notify_all();
}

void PictureDecoder::Request(std::uint64_t id, std::filesystem::path file) {
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(id, std::move(file));
    }
    wake_.notify_one();
}

std::vector<PictureDecoder::Result> PictureDecoder::Take() {
    std::lock_guard lock(mutex_);
    // The swap leaves done_ empty, so each result is handed out once.
    return std::exchange(done_, {});
}

PictureDecoder::Result PictureDecoder::DecodeNow(std::uint64_t id, const std::filesystem::path& file) {
    Result result{id, nullptr, {}};
    try {
        result.pixels = Texture::Load(file);
    } catch (const std::exception& e) {
        // Failures become text here because an exception leaving the worker's function would end
        // the program.
        result.error = e.what();
    }
    return result;
}

void PictureDecoder::Run(std::stop_token stop) {
    while (true) {
        std::pair<std::uint64_t, std::filesystem::path> job;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        Result result = DecodeNow(job.first, job.second);
        std::lock_guard lock(mutex_);
        done_.push_back(std::move(result));
    }
}

}  // namespace engine::render
