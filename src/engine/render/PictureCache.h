#pragma once
// The renderer's textures of the pictures the painter has shown.
//
// Pictures made in memory get their texture when first painted and keep it while the picture lives.
// Deferred pictures (read from their files) are decoded when first painted, at once or on the
// decoder's worker thread; until they arrive, and for good when the file cannot be decoded, the
// painter shows a placeholder. Their textures are kept within a memory budget, decodes in flight
// included: to make room, those not painted for the longest time go first (never one painted in the
// current frame), and are decoded again when shown again; a picture there is no room for shows the
// placeholder until there is. A picture larger than its own cap (Texture::maxPixels) is never
// decoded: it shows the placeholder and is reported once.
//
// Threading:
// 1. Main thread only (the thread of the renderer); the decoder's worker never sees this object.
// 2. Destroy it before the renderer its textures were made with.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Logger.h"
#include "engine/Texture.h"
#include "engine/render/PictureDecoder.h"

namespace engine::render {

enum class PictureLoading {
    Immediate,   // decoded in the frame that first shows it: deterministic, for headless screenshots
    Background,  // decoded on a worker thread; the window keeps its frame rate meanwhile
};

class PictureCache {
public:
    static constexpr std::size_t kDefaultBudget = 96u << 20;

    PictureCache(SDL_Renderer* renderer, PictureLoading loading);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture to paint the picture with; null while a deferred picture is on its way or when it
    // could not be decoded. Marks it as used in this frame.
    SDL_Texture* Get(const std::shared_ptr<const Texture>& picture);
    // Takes in what the worker has decoded; true when something arrived, so the frame should be
    // painted again.
    bool TakeArrivals();
    // After a painted frame: forgets dead pictures and brings deferred ones within the budget.
    void EndFrame();

    void SetBudget(std::size_t bytes) { budget_ = bytes; }
    void SetLogger(Logger* log) { log_ = log; }
    std::size_t size() const { return entries_.size(); }
    std::size_t deferredBytes() const { return deferredBytes_; }

private:
    enum class State { Ready, Loading, Failed };
    struct Entry {
        std::weak_ptr<const Texture> owner;  // so that a dead texture's entry is dropped
        SDL_Texture* texture = nullptr;
        State state = State::Ready;
        std::uint64_t request = 0;  // of the decode in flight
        std::uint64_t lastFrame = 0;
        std::size_t bytes = 0;  // of a deferred picture's texture or decode in flight, counted against the budget
    };

    SDL_Texture* Upload(const Texture& pixels, const std::string& name);
    void Arrive(Entry& entry, const Texture& picture, PictureDecoder::Result result);
    void Release(Entry& entry);
    // Evicts pictures not painted in this frame, oldest first, until `bytes` more fit the budget.
    bool MakeRoom(std::size_t bytes);
    // Gives up on the picture for good: the placeholder shows, and the reason is logged once.
    void Refuse(Entry& entry, const Texture& picture, const std::string& why);

    SDL_Renderer* renderer_;
    PictureLoading loading_;
    Logger* log_ = nullptr;
    std::size_t budget_ = kDefaultBudget;
    std::size_t deferredBytes_ = 0;
    std::uint64_t frame_ = 1;
    std::uint64_t requests_ = 0;
    std::map<const Texture*, Entry> entries_;
    std::map<std::uint64_t, const Texture*> inFlight_;
    std::optional<PictureDecoder> decoder_;  // made on the first background request
};

}  // namespace engine::render
