#pragma once
// Decodes deferred pictures from their files on a worker thread of its own.
//
// Threading:
// 1. Request() and Take() are called on one thread (the main thread, which paints).
// 2. The worker touches only the queue and the results, both under the decoder's lock; decoding
//    itself runs outside the lock.
// 3. The destructor stops the worker and waits for it; requests still queued are dropped.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Texture.h"

namespace engine::render {

class PictureDecoder {
public:
    struct Result {
        std::uint64_t id = 0;
        std::shared_ptr<Texture> pixels;  // null when the file could not be decoded
        std::string error;                // why, naming the file
    };

    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    void Request(std::uint64_t id, std::filesystem::path file);
    // What has been decoded since the last call.
    std::vector<Result> Take();

    // Decodes on the calling thread.
    static Result DecodeNow(std::uint64_t id, const std::filesystem::path& file);

private:
    void Run(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::pair<std::uint64_t, std::filesystem::path>> queue_;
    std::vector<Result> done_;
    std::jthread worker_;  // last: it starts once the rest is ready and stops first
};

}  // namespace engine::render
