#pragma once
// A window app started from a desktop has no terminal to show why it could not start: the reason
// goes into a message box of the desktop as well.
#include <string>

namespace platform {

// Shows `message` in an error box titled `title` and waits for the user to close it. Returns
// false when no box can be shown (no display); the caller has logged the message already.
bool ShowFatalErrorBox(const std::string& title, const std::string& message);

}  // namespace platform
