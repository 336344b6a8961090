#include "engine/render/PictureCache.h"

#include <algorithm>
#include <vector>

#include "engine/Errors.h"

namespace engine::render {

PictureCache::PictureCache(SDL_Renderer* renderer, PictureLoading loading) : renderer_(renderer), loading_(loading) {}

PictureCache::~PictureCache() {
    decoder_.reset();  // the worker stops before the entries it would answer go
    for (auto& [key, entry] : entries_) Release(entry);
}

SDL_Texture* PictureCache::Upload(const Texture& pixels, const std::string& name) {
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (!made) throw ArgumentError("Cannot make a texture of picture " + name + ": " + SDL_GetError());
    SDL_UpdateTexture(made, nullptr, pixels.rgba.data(), pixels.width * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    return made;
}

void PictureCache::Release(Entry& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
    deferredBytes_ -= entry.bytes;  // a decode in flight holds its share too
    entry.bytes = 0;
}

bool PictureCache::MakeRoom(std::size_t bytes) {
    if (deferredBytes_ + bytes <= budget_) return true;
    if (bytes > budget_) return false;
    std::vector<Entry*> shown;
    for (auto& [key, entry] : entries_)
        if (entry.texture && entry.bytes > 0 && entry.lastFrame < frame_) shown.push_back(&entry);
    std::sort(shown.begin(), shown.end(), [](Entry* a, Entry* b) { return a->lastFrame < b->lastFrame; });
    for (Entry* entry : shown) {
        if (deferredBytes_ + bytes <= budget_) break;
        Release(*entry);
    }
    return deferredBytes_ + bytes <= budget_;
}

void PictureCache::Refuse(Entry& entry, const Texture& picture, const std::string& why) {
    Release(entry);
    entry.state = State::Failed;
    const std::string message =
        "Cannot show picture " + picture.file + " (" + why + "); a placeholder is shown instead";
    if (log_)
        log_->Error(message);
    else
        ReportUnhandledException(std::make_exception_ptr(ArgumentError(message)), "painting a picture");
}

SDL_Texture* PictureCache::Get(const std::shared_ptr<const Texture>& picture) {
    auto it = entries_.find(picture.get());
    if (it != entries_.end()) {
        // The same address may belong to a newer texture once the old one died: compare owners.
        const auto& owner = it->second.owner;
        if (owner.expired() || owner.owner_before(picture) || picture.owner_before(owner)) {
            Release(it->second);
            entries_.erase(it);
            it = entries_.end();
        }
    }
    if (it == entries_.end()) {
        it = entries_.emplace(picture.get(), Entry{picture, nullptr, State::Ready, 0, frame_, 0}).first;
        Entry& entry = it->second;
        if (!picture->deferred()) {
            entry.texture = Upload(*picture, picture->name);
        }
    }
    Entry& entry = it->second;
    entry.lastFrame = frame_;
    if (!entry.texture && entry.state == State::Ready && picture->deferred()) {
        // New, or evicted before: decode (again), if it may be decoded at all and there is room
        // for it. Without room it waits, showing the placeholder, until pictures shown earlier
        // can make way.
        const std::uint64_t pixels = std::uint64_t(picture->width) * std::uint64_t(picture->height);
        if (pixels > picture->maxPixels) {
            Refuse(entry, *picture,
                   "it is " + std::to_string(picture->width) + "x" + std::to_string(picture->height) +
                       ", more than the " + std::to_string(picture->maxPixels) + " pixels it may have");
            return nullptr;
        }
        const std::size_t bytes = static_cast<std::size_t>(pixels) * 4;
        if (!MakeRoom(bytes)) return nullptr;
        entry.bytes = bytes;
        deferredBytes_ += bytes;
        if (loading_ == PictureLoading::Immediate) {
            Arrive(entry, *picture, PictureDecoder::DecodeNow(0, picture->file));
        } else {
            if (!decoder_) decoder_.emplace();
            entry.state = State::Loading;
            entry.request = ++requests_;
            inFlight_[entry.request] = picture.get();
            decoder_->Request(entry.request, picture->file);
        }
    }
    return entry.texture;
}

void PictureCache::Arrive(Entry& entry, const Texture& picture, PictureDecoder::Result result) {
    entry.request = 0;
    if (result.pixels && (result.pixels->width != picture.width || result.pixels->height != picture.height))
        result = {result.id, nullptr, "Picture " + picture.file + " changed its size since it was listed"};
    if (!result.pixels) {
        Refuse(entry, picture, result.error);
        return;
    }
    entry.state = State::Ready;
    entry.texture = Upload(*result.pixels, picture.name);  // its bytes were counted when it was asked for
}

bool PictureCache::TakeArrivals() {
    if (!decoder_) return false;
    bool arrived = false;
    for (auto& result : decoder_->Take()) {
        auto flight = inFlight_.find(result.id);
        if (flight == inFlight_.end()) continue;
        const Texture* key = flight->second;
        inFlight_.erase(flight);
        auto it = entries_.find(key);
        // The entry must still wait for this very id. If its picture died and another took the
        // address, the new entry holds 0 or a later id, and the late pixels are dropped.
        if (it == entries_.end() || it->second.request != result.id) continue;
        // Holding the owner keeps the picture alive while Arrive reads it.
        auto owner = it->second.owner.lock();
        if (!owner) continue;
        Arrive(it->second, *owner, std::move(result));
        arrived = true;
    }
    return arrived;
}

void PictureCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    if (deferredBytes_ > budget_) {
        std::vector<Entry*> loaded;
        for (auto& [key, entry] : entries_)
            if (entry.texture && entry.bytes > 0 && entry.lastFrame < frame_) loaded.push_back(&entry);
        std::sort(loaded.begin(), loaded.end(), [](Entry* a, Entry* b) { return a->lastFrame < b->lastFrame; });
        for (Entry* entry : loaded) {
            if (deferredBytes_ <= budget_) break;
            Release(*entry);
        }
    }
    ++frame_;
}

}  // namespace engine::render
