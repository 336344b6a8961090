#include "engine/render/PictureDecoder.h"

#include <utility>

#include "engine/Logger.h"

namespace engine::render {

namespace {

// Decoding catches what a picture file can cause; anything else that leaves a reply is not the
// painter's to handle and goes where unawaited failures go.
class UnhandledOnly final : public Logger {
public:
    void Info(std::string_view) override {}
    void Error(std::string_view) override {}
    void Exception(std::exception_ptr error, std::string_view where) override {
        ReportUnhandledException(std::move(error), where);
    }
};

}  // namespace

PictureDecoder::PictureDecoder() = default;

PictureDecoder::~PictureDecoder() = default;

void PictureDecoder::Request(std::uint64_t id, std::filesystem::path file) {
    // The decoder keeps no handle per request: the replies come to its own queue while it lives.
    worker_
        .PostTaskAndReply(
            &replies_, weak_.GetLifetime(), [id, file = std::move(file)] { return DecodeNow(id, file); },
            BindWeak(weak_.GetRef(this), &PictureDecoder::Arrive))
        .Forget();
}

std::vector<PictureDecoder::Result> PictureDecoder::Take() {
    UnhandledOnly log;
    replies_.Drain(log);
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

}  // namespace engine::render
