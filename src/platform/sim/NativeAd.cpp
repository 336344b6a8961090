/*
 * Builds sample ad content from generated textures and records which scene objects act as click
 * areas for each asset. The first registration also hands the ad to the click handler, which later
 * walks the recorded references to match a press.
 */
#include "platform/sim/NativeAd.h"

#include "platform/sim/NativeAdClicks.h"

namespace platform::sim {

namespace {

// A square of `color` with a lighter frame, so that a sample picture reads as a picture.
std::shared_ptr<const engine::Texture> FramedSquare(int size, engine::Color color, std::string name) {
    auto t = engine::Texture::Solid(size, size, color, std::move(name));
    // The frame scales with the picture: 8 pixels for the 64-pixel icon, 16 for the 128-pixel
    // image.
    const int border = size / 8;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (x >= border && y >= border && x < size - border && y < size - border) continue;
            std::uint8_t* p = &t->rgba[static_cast<std::size_t>(y * size + x) * 4];
            // Averages each colour channel with white, so 67 becomes 161; the alpha byte is left
            // alone.
            p[0] = static_cast<std::uint8_t>((p[0] + 255) / 2);
            p[1] = static_cast<std::uint8_t>((p[1] + 255) / 2);
            p[2] = static_cast<std::uint8_t>((p[2] + 255) / 2);
        }
    return t;
}

}  // namespace

NativeAdContent NativeAdContent::Sample(int number) {
    static const std::uint32_t kFaces[] = {0x43A047, 0xFB8C00, 0x8E24AA, 0x00897B};
    // The unsigned cast keeps the index within the table even for a negative number.
    const engine::Color face = engine::Color::FromRgb(kFaces[static_cast<unsigned>(number) % 4]);
    NativeAdContent c;
    c.headline = "Test Ad: Sample Pack " + std::to_string(number);
    c.body = "A sample add-on pack from the test network, shown in place of a real ad.";
    c.callToAction = "Install";
    c.advertiser = "Sample Studio";
    c.icon = FramedSquare(64, face, "native-icon-" + std::to_string(number));
    c.adChoicesLogo = engine::Texture::Solid(16, 16, engine::Color::FromRgb(0x29B6F6), "native-adchoices");
    c.images.push_back(FramedSquare(128, face, "native-image-" + std::to_string(number)));
    return c;
}

void NativeAd::RegisterImageGameObjects(const std::vector<engine::SceneObject*>& objects) {
    Register("image", objects);
}

void NativeAd::Register(const std::string& asset, const std::vector<engine::SceneObject*>& objects) {
    auto& refs = registered_[asset];
    // Registering an asset again replaces its earlier elements.
    refs.clear();
    for (auto* o : objects)
        if (o) refs.emplace_back(o);
    // A shared_ptr must already own the ad, because weak_from_this is otherwise empty and Join
    // ignores it.
    if (clicks_ && !joined_) {
        joined_ = true;
        clicks_->Join(weak_from_this());
    }
}

}  // namespace platform::sim
