#pragma once
// Decodes deferred pictures from their files on a worker thread of its own.
//
// Threading:
// 1. Request() and Take() are called on one thread (the main thread, which paints); the decoding
//    runs on an engine::WorkerThread, in request order.
// 2. The worker touches only the file and the picture it decodes, which it hands back.
// 3. Each picture is the reply of its request, posted to a MainThreadQueue of the decoder's own
//    that Take() drains: the results come in request order, on the painting thread.
// 4. The destructor stops the worker and waits for it; requests still queued are dropped.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/Texture.h"
#include "engine/WeakFactory.h"
#include "engine/WorkerThread.h"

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
    void Arrive(Result result) { done_.push_back(std::move(result)); }

    MainThreadQueue replies_;
    std::vector<Result> done_;
    WorkerThread worker_;  // stops before the queue it answers to goes
    WeakFactory weak_;     // last: see WeakFactory.h
};

}  // namespace engine::render
