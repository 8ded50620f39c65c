#pragma once
// Opens a web address in the system browser. Only http and https addresses are opened; the
// program (xdg-open on the desktop) is started directly, without a shell, with the address
// as its single argument, so no text of the address can become a command or an option.
#include <functional>
#include <string>
#include <string_view>

namespace zelvo::engine {

class Browser {
public:
    // True when the address was accepted (and handed to the browser program, when the engine
    // has one: windowed runs use xdg-open, headless runs only record and log the address
    // unless the option "browser" names a program). Refusals are logged.
    static bool OpenURL(const std::string& url);
    // The same, and `onFailed` runs on the main thread when the page cannot be shown: at once
    // when the address is refused or the program cannot start, or at the end of a later frame
    // when the program ends with a failure (xdg-open without a browser does). The player is
    // told; a log line alone would leave a tap that seems to do nothing.
    static bool OpenURL(const std::string& url, std::function<void()> onFailed);

    // Empty when the address may be opened, else why not.
    static std::string Check(std::string_view url);
};

}  // namespace zelvo::engine
