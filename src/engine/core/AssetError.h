#pragma once
// The one exception type of the engine's asset loading: a problem in a scene, prefab or
// data file. The loader adds the file and the JSON pointer; nothing half-loaded survives it.
#include <stdexcept>
#include <string>

namespace zelvo::engine {

class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& what) : std::runtime_error(what), message_(what) {}
    // The whole text: what() stops at the first NUL byte a file may have smuggled in.
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

}  // namespace zelvo::engine
