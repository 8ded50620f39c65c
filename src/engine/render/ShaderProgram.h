#pragma once
// A linked GLSL ES program with cached uniform locations. Needs a current GL context.
#include <memory>
#include <string>
#include <unordered_map>

namespace zelvo::engine {

class ShaderProgram {
public:
    // Null with `error` naming the program and the compiler's log on failure.
    static std::unique_ptr<ShaderProgram> Build(const std::string& name, const char* vertex,
                                                const char* fragment, std::string& error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    // -1 for a uniform the program does not use (the GL ignores such writes).
    int Uniform(const char* name);
    unsigned id() const { return program_; }

private:
    ShaderProgram() = default;
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace zelvo::engine
