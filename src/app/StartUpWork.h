#pragma once
// Work the app does in the background while the start-loading page shows (reading the catalog):
// the page holds at the end of its bar until the work is done, as a loading page should, so that
// the first frame does not wait for it and no page after the start menu goes without it.
// Main thread only.
namespace app {

class StartUpWork {
public:
    virtual ~StartUpWork() = default;
    // Whether the work is done and its results are in place. May wait for it (headless runs do,
    // so that the page holds for the same frames however fast the machine is).
    virtual bool Done() = 0;
};

}  // namespace app
