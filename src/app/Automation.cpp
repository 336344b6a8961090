#include "app/Automation.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/UiDump.h"
#include "engine/Errors.h"
#include "engine/Keys.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "platform/AtomicFile.h"

namespace app {

using nlohmann::json;

namespace {

// Simulated seconds per frame, used wherever a command gives no step of its own.
constexpr double kFrame = 1.0 / 60.0;

// Reads a required field of a command, with a message that says what is wrong.
template <class T>
T Field(const json& cmd, const char* key) {
    // A field holding null counts as present and is refused by the conversion below instead. With
    // T = json any value is accepted, which lets the numeric readers make their own check of the
    // kind.
    if (!cmd.contains(key)) throw engine::ArgumentError(std::string("missing field \"") + key + "\"");
    try {
        return cmd.at(key).get<T>();
    } catch (const json::exception&) {
        throw engine::ArgumentError(std::string("field \"") + key + "\" has the wrong type");
    }
}

// Numbers are checked for their kind and range before they are converted: JSON would give a
// boolean as 0 or 1, and a double out of an int's range has no int value at all.
std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }

double Number(const json& value, const char* key, double min, double max) {
    if (!value.is_number()) throw engine::ArgumentError(Quoted(key) + " must be a number");
    const double number = value.get<double>();
    // The negated form also refuses NaN, for which both comparisons are false.
    if (!(number >= min && number <= max))
        throw engine::ArgumentError(fmt::format("{} must be between {} and {}", Quoted(key), min, max));
    return number;
}

double NumberField(const json& cmd, const char* key, double min, double max) {
    return Number(Field<json>(cmd, key), key, min, max);
}

int IntField(const json& cmd, const char* key, int min, int max) {
    const json value = Field<json>(cmd, key);
    // A value written as 5.0 is a floating-point number to the parser and is refused here. The
    // parser keeps non-negative whole numbers as unsigned and negative ones as signed, hence the
    // two branches below. With the range 1 to 10000, 0 passes the upper check but fails the lower
    // one, and -3 takes the signed branch and fails there.
    if (!value.is_number_integer()) throw engine::ArgumentError(Quoted(key) + " must be a whole number");
    // Compared in the widest type, so that a value far out of range is refused, not wrapped.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::max(max, 0)) &&
                                   static_cast<std::int64_t>(value.get<std::uint64_t>()) >= min
                             : value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max;
    if (!inRange) throw engine::ArgumentError(fmt::format("{} must be between {} and {}", Quoted(key), min, max));
    // The value now lies between two ints, so the narrowing loses nothing.
    return static_cast<int>(value.get<std::int64_t>());
}

// Canvas units; far beyond any screen, yet well inside a float.
constexpr double kCoordinateLimit = 1e6;

// The point of the fields "x" and "y".
engine::Vec2 XY(const json& cmd) {
    return {static_cast<float>(NumberField(cmd, "x", -kCoordinateLimit, kCoordinateLimit)),
            static_cast<float>(NumberField(cmd, "y", -kCoordinateLimit, kCoordinateLimit))};
}

engine::Vec2 Point(const json& cmd, const char* key) {
    const json v = Field<json>(cmd, key);
    // Exactly two elements are required; a bad element is reported under the name of the whole
    // field.
    if (!v.is_array() || v.size() != 2) throw engine::ArgumentError(Quoted(key) + " must be [x, y]");
    return {static_cast<float>(Number(v[0], key, -kCoordinateLimit, kCoordinateLimit)),
            static_cast<float>(Number(v[1], key, -kCoordinateLimit, kCoordinateLimit))};
}

// The picture goes to a temporary file beside the target that is renamed into place once every
// write, the flush and the close have succeeded, so a full disk leaves no truncated picture. A
// device or pipe in the target's place is refused, not replaced, and so is a folder that is not
// there: a mistyped path makes no folders.
void WriteScreenshot(const std::filesystem::path& file, const std::string& png) {
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        throw engine::ArgumentError("\"" + file.string() + "\" is not a regular file");
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty() && (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)))
        throw engine::ArgumentError("the folder \"" + folder.string() + "\" of \"" + file.string() +
                                    "\" does not exist");
    platform::ReplaceFileAtomically(file, png);
}

}  // namespace

// The loop, clock and renderer are held by reference and must outlive this object.
Automation::Automation(engine::FrameLoop& loop, engine::ManualClock& clock, engine::render::RenderBackend& renderer,
                       Hooks hooks)
    : loop_(loop), clock_(clock), renderer_(renderer), hooks_(std::move(hooks)) {
    RegisterBuiltIns();
}

void Automation::Register(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

void Automation::RegisterBuiltIns() {
    Register("frames", [this](const json& cmd, json& answer) { Frames(cmd, answer); });
    Register("wait", [this](const json& cmd, json& answer) { Wait(cmd, answer); });
    Register("tap", [this](const json& cmd, json&) { Tap(cmd); });
    Register("drag", [this](const json& cmd, json&) { Drag(cmd); });
    Register("key", [this](const json& cmd, json&) { Key(cmd); });
    Register("type", [this](const json& cmd, json& answer) { Type(cmd, answer); });
    Register("mouse", [this](const json& cmd, json&) { Mouse(cmd); });
    Register("wheel", [this](const json& cmd, json&) { Wheel(cmd); });
    Register("dump", [this](const json&, json& answer) { Dump(answer); });
    Register("find", [this](const json& cmd, json& answer) { Find(cmd, answer); });
    Register("screenshot", [this](const json& cmd, json&) { Screenshot(cmd); });
    Register("network", [this](const json& cmd, json&) {
        const bool reachable = Field<bool>(cmd, "reachable");
        if (hooks_.setReachable) hooks_.setReachable(reachable);
    });
    Register("quit", [this](const json&, json&) { quit_ = true; });
}

// Runs up to `n` frames of `dt` simulated seconds each, and fewer if the loop asks to quit. The
// clock moves before the frame runs, so that the frame already sees the new time.
void Automation::Frames(int n, double dt) {
    for (int i = 0; i < n && !loop_.quitRequested(); ++i) {
        clock_.Advance(dt);
        const auto start = std::chrono::steady_clock::now();
        loop_.RunFrame();
        if (painting_) {
            engine::render::DrawList list = loop_.Paint();
            // The last list survives from one command to the next, so a picture that has not
            // changed since an earlier painted command is not rendered again.
            if (list != lastPainted_) {
                renderer_.Render(list);
                lastPainted_ = std::move(list);
            }
        }
        // Covers the frame itself and, when painting, also building and rendering the draw list.
        // The figures are collected for unpainted frames too, since AddClock reports the longest
        // one.
        const auto spent = std::chrono::steady_clock::now() - start;
        longestFrame_ = std::max(longestFrame_, spent);
        paintedTotal_ += spent;
        ++paintedFrames_;
    }
}

std::string Automation::Handle(const std::string& line) {
    try {
        // With exceptions switched off, a syntax error yields a discarded value, which the next
        // check turns into a message of our own.
        json cmd = json::parse(line, nullptr, false);
        if (cmd.is_discarded()) throw engine::ArgumentError("the line is not valid JSON");
        if (!cmd.is_object()) throw engine::ArgumentError("a command must be a JSON object");
        const std::string name = Field<std::string>(cmd, "cmd");
        auto handler = handlers_.find(name);
        if (handler == handlers_.end()) throw engine::ArgumentError("unknown command \"" + name + "\"");
        json answer = {{"ok", true}};
        // Reset before the handler runs, so the figures cover this command alone.
        longestFrame_ = {};
        paintedTotal_ = {};
        paintedFrames_ = 0;
        // Must be set before the handler, whose frames read it. A "paint" that is not a boolean
        // fails here, before the command has had any effect.
        painting_ = cmd.contains("paint") && Field<bool>(cmd, "paint");
        handler->second(cmd, answer);
        if (painting_) {
            answer["paintedFrames"] = paintedFrames_;
            answer["longestFrameMs"] = std::chrono::duration<double, std::milli>(longestFrame_).count();
            answer["totalFrameMs"] = std::chrono::duration<double, std::milli>(paintedTotal_).count();
        }
        painting_ = false;
        return answer.dump();
    } catch (const std::exception& e) {
        // Whatever the handler had put into its answer is dropped; the error answer is built
        // afresh.
        return json{{"ok", false}, {"error", e.what()}}.dump();
    }
}

// Uses the scale of the first sorted canvas for every point, or 1 when there is no canvas. At a
// scale of 2 the canvas point (100, 50) becomes the pixel (200, 100).
engine::Vec2 Automation::ToScreen(engine::Vec2 p) {
    auto canvases = engine::ui::SortedCanvases(loop_.scene());
    const float s = canvases.empty() ? 1.0f : canvases.front()->scaleFactor();
    return {p.x * s, p.y * s};
}

void Automation::AddClock(json& answer) {
    answer["frame"] = loop_.time().frameCount;
    answer["time"] = loop_.time().time;
    answer["realtime"] = clock_.Now();
    // What the frames cost on this machine's clock, unlike the manual times above.
    answer["longestFrameMs"] = std::chrono::duration<double, std::milli>(longestFrame_).count();
}

void Automation::Frames(const json& cmd, json& answer) {
    // Zero is allowed: it runs nothing and just reports the clock.
    const int n = IntField(cmd, "n", 0, 1000000);
    const double dt = cmd.contains("dt") ? NumberField(cmd, "dt", 0, 10) : kFrame;
    // The range check above lets 0 through, but a step of zero would run frames without moving the
    // clock.
    if (!(dt > 0)) throw engine::ArgumentError("\"dt\" must be above 0 and at most 10 seconds");
    Frames(n, dt);
    AddClock(answer);
}

void Automation::Wait(const json& cmd, json& answer) {
    const double seconds = NumberField(cmd, "seconds", 0, 3600);
    // The small slack absorbs rounding in the summed steps; without it 60 steps of 1/60 could end
    // just short of one second and cost an extra frame. Waits are rounded up to whole frames: 0.02
    // seconds takes two, and 0 seconds takes none.
    const double end = clock_.Now() + seconds - 1e-9;
    while (clock_.Now() < end && !loop_.quitRequested()) Frames(1, kFrame);
    AddClock(answer);
}

void Automation::Tap(const json& cmd) {
    engine::Vec2 screen;
    if (cmd.contains("name")) {
        const auto target = Field<std::string>(cmd, "name");
        // A named target must be reachable by a pointer. The second search serves only to tell an
        // object that exists but cannot be pressed from a name that is not there at all.
        auto* o = engine::ui::FindReachableByName(loop_.scene(), target, loop_.screenSize());
        if (!o && engine::ui::FindTopMostByName(loop_.scene(), target))
            throw engine::ArgumentError("no object named \"" + target +
                                        "\" can be pressed: each is off the screen, clipped or covered");
        if (!o) throw engine::ArgumentError("no active object is named \"" + target + "\"");
        screen = engine::ui::ScreenCenterOf(*o, loop_.screenSize().y);
    } else {
        // A tap by coordinates is not checked for a target; it is sent even if nothing lies there.
        screen = ToScreen(XY(cmd));
    }
    // Press and release are queued together and handled in the same frame.
    loop_.input().QueuePointer({engine::PointerEvent::Kind::Down, screen});
    loop_.input().QueuePointer({engine::PointerEvent::Kind::Up, screen});
    Frames(1, kFrame);
}

// The press and the release each get a frame of their own around the moves, so the default of 10
// moves runs 12 frames. Both points are converted and checked before the press is queued, so a bad
// field cannot leave the pointer held down.
void Automation::Drag(const json& cmd) {
    const engine::Vec2 from = ToScreen(Point(cmd, "from")), to = ToScreen(Point(cmd, "to"));
    const int frames = cmd.contains("frames") ? IntField(cmd, "frames", 1, 10000) : 10;
    loop_.input().QueuePointer({engine::PointerEvent::Kind::Down, from});
    Frames(1, kFrame);
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 makes the last step exactly 1, so the final move reaches the target
        // before the release. Four moves from x = 0 to x = 100 give 25, 50, 75 and 100.
        const float k = static_cast<float>(i) / static_cast<float>(frames);
        loop_.input().QueuePointer(
            {engine::PointerEvent::Kind::Move, {engine::Lerp(from.x, to.x, k), engine::Lerp(from.y, to.y, k)}});
        Frames(1, kFrame);
    }
    loop_.input().QueuePointer({engine::PointerEvent::Kind::Up, to});
    Frames(1, kFrame);
}

void Automation::Wheel(const json& cmd) {
    // Unlike the position, the wheel amount is not scaled by the canvas.
    const auto dy = static_cast<float>(NumberField(cmd, "dy", -100, 100));
    const engine::Vec2 at = ToScreen(XY(cmd));
    loop_.input().QueuePointer({engine::PointerEvent::Kind::Wheel, at, dy});
    Frames(1, kFrame);
}

void Automation::Key(const json& cmd) {
    const auto keyName = Field<std::string>(cmd, "key");
    auto key = engine::KeyFromName(keyName);
    if (!key) throw engine::ArgumentError("unknown key \"" + keyName + "\"");
    // Without "frames" the key goes down for a single frame's input; with it the key is held, even
    // when the count is 1.
    if (!cmd.contains("frames")) {
        loop_.input().QueueKeyDown(*key);
        Frames(1, kFrame);
        return;
    }
    const int frames = IntField(cmd, "frames", 1, 100000);
    loop_.input().HoldKeyForFrames(*key, frames);
    // Runs as many frames as the hold lasts, so the answer comes after the hold unless the loop
    // quits early.
    Frames(frames, kFrame);
}

// The characters of a text, each with the combining marks that follow it, so that "é" typed as
// e + U+0301 arrives as one character, as a keyboard would give it. The JSON reader has already
// refused text that is not UTF-8.
static std::vector<std::string> TypedCharacters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::string character = text.substr(i, length);
        if (lead < 0x20 || lead == 0x7F)
            throw engine::ArgumentError(
                fmt::format("\"text\" holds the control character U+{:04X}: type text only, "
                            "and erase with {{\"cmd\":\"key\",\"key\":\"backspace\"}}",
                            lead));
        // U+0300..U+036F, the combining diacritical marks, are CC 80..CD AF.
        const bool combining =
            length == 2 && ((lead == 0xCC) || (lead == 0xCD && static_cast<unsigned char>(text[i + 1]) <= 0xAF));
        if (combining && !characters.empty())
            characters.back() += character;
        else
            characters.push_back(std::move(character));
        i += length;
    }
    return characters;
}

// Typing: one character a frame, as fast as anyone types, so that what a text field does on each
// keystroke runs (and is timed) once per character.
void Automation::Type(const json& cmd, json& answer) {
    const auto text = Field<std::string>(cmd, "text");
    if (text.size() > 10000) throw engine::ArgumentError("\"text\" is longer than 10,000 bytes");
    const auto characters = TypedCharacters(text);
    for (const auto& character : characters) {
        if (loop_.quitRequested()) break;
        loop_.input().QueueText(character);
        Frames(1, kFrame);
    }
    AddClock(answer);
}

void Automation::Mouse(const json& cmd) {
    // Pixels of relative motion; a screen or two in one go is already a big flick.
    const double dx = NumberField(cmd, "dx", -10000, 10000), dy = NumberField(cmd, "dy", -10000, 10000);
    // The motion is made with the right button held, as a look around in the window is, unless
    // "button" says "none" (the pointer just crossing the window).
    const std::string button = cmd.contains("button") ? Field<std::string>(cmd, "button") : "right";
    if (button != "right" && button != "none")
        throw engine::ArgumentError("\"button\" is \"right\" or \"none\", not \"" + button + "\"");
    auto& input = loop_.input();
    input.SetMouseButtonHeld(engine::MouseButton::Right, button == "right");
    input.QueueMouseMotion({static_cast<float>(dx), static_cast<float>(dy)});
    Frames(1, kFrame);
    input.SetMouseButtonHeld(engine::MouseButton::Right, false);
}

// Runs no frame, so it shows the state the last one left. The page name is empty when no hook was
// given.
void Automation::Dump(json& answer) {
    answer["page"] = hooks_.pageName ? hooks_.pageName() : "";
    answer["timeScale"] = loop_.time().timeScale;
    answer["frame"] = loop_.time().frameCount;
    answer["objects"] = DumpScene(loop_.scene());
}

void Automation::Find(const json& cmd, json& answer) {
    const auto target = Field<std::string>(cmd, "name");
    auto& scene = loop_.scene();
    auto* o = engine::ui::FindTopMostByName(scene, target);
    // The fallback looks through the whole scene when the UI search finds nothing. An inactive
    // object is then reported as not found, and a miss is a normal answer here, whereas tap treats
    // it as an error.
    if (!o) o = scene.Find(target);
    if (o && o->activeInHierarchy()) {
        answer["found"] = true;
        answer["object"] = DumpObject(*o);
    } else {
        answer["found"] = false;
    }
}

void Automation::Screenshot(const json& cmd) {
    const auto file = Field<std::string>(cmd, "file");
    if (file.empty()) throw engine::ArgumentError("\"file\" must not be empty");
    // Rendered afresh because frames run without "paint" never reach the renderer. No frame is
    // run, so the picture shows the scene as it stands.
    renderer_.Render(loop_.Paint());
    WriteScreenshot(file, renderer_.ScreenshotPng());
}

}  // namespace app
