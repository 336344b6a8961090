#include "program/WindowLoop.h"

#include <SDL.h>

#include "engine/ui/FontMeasurer.h"
#include "engine/ui/Text.h"

namespace program {

int RunWindow(engine::FrameLoop& loop, engine::render::WindowBackend& window, const engine::SystemClock& clock,
              platform::sim::AdSimulation& ads) {
    const auto windowSize = [&window] {
        const engine::render::PixelSize all = window.drawableSize();
        return engine::Vec2{static_cast<float>(all.width), static_cast<float>(all.height)};
    };
    loop.SetWindowSize(windowSize());
    while (!loop.quitRequested()) {
        const double frameStart = clock.Now();
        for (const auto& e : window.PollEvents()) {
            using K = engine::render::PlatformEvent::Kind;
            switch (e.kind) {
                case K::Quit:
                    loop.RequestQuit();
                    break;
                case K::PointerDown:
                    loop.input().QueuePointer({engine::PointerEvent::Kind::Down, {e.x, e.y}});
                    break;
                case K::Wheel:
                    loop.input().QueuePointer({engine::PointerEvent::Kind::Wheel, {e.x, e.y}, e.notches});
                    break;
                case K::PointerMove:
                    loop.input().QueuePointer({engine::PointerEvent::Kind::Move, {e.x, e.y}});
                    // The driving scene's "Mouse X" / "Mouse Y": the motion the device reported, not
                    // the change of where the pointer sits (which a resize changes too).
                    loop.input().QueueMouseMotion({e.dx, e.dy});
                    break;
                case K::SecondaryDown:
                case K::SecondaryUp:
                    loop.input().SetMouseButtonHeld(engine::MouseButton::Right, e.kind == K::SecondaryDown);
                    break;
                case K::PointerUp:
                    loop.input().QueuePointer({engine::PointerEvent::Kind::Up, {e.x, e.y}});
                    break;
                case K::KeyDown:
                    loop.input().QueueKeyDown(e.key);
                    loop.input().SetKeyHeld(e.key, true);
                    break;
                case K::KeyUp:
                    loop.input().SetKeyHeld(e.key, false);
                    break;
                case K::Text:
                    loop.input().QueueText(e.text);
                    break;
                case K::Composition:
                    loop.input().SetComposition(e.text);
                    break;
                case K::Resized:
                    loop.SetScreen(
                        engine::Resized(loop.screen(), static_cast<float>(e.width), static_cast<float>(e.height)));
                    loop.SetWindowSize(windowSize());
                    // Texts are measured at the pixel size they are now drawn at.
                    engine::ui::SetTextMeasurer(
                        engine::ui::MeasureWithFonts(window.fonts(), loop.screen().width / 1080.0f));
                    break;
                // The ad network's app-state notifier hears the window go away (minimized, hidden)
                // and come back. A notice that does not change the state (the first showing of a new
                // window) is refused; that is fine.
                case K::Background:
                case K::Foreground:
                    try {
                        if (e.kind == K::Background)
                            ads.SendToBackground();
                        else
                            ads.ReturnToForeground();
                    } catch (const engine::EngineError&) {
                    }
                    break;
            }
        }
        loop.RunFrame();
        window.SetTextInput(loop.input().textInputActive());
        window.Render(loop.Paint());
        const int fps = loop.time().targetFrameRate;
        if (fps > 0) {
            const double wait = 1.0 / fps - (clock.Now() - frameStart);
            if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    return 0;
}

}  // namespace program
