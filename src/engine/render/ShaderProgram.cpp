/*
 * Compiles a vertex and a fragment source, links them, and hands out a program only when each step
 * succeeded; otherwise the caller gets null and the driver's log under the program's name. The
 * object owns the GL program, so it must be destroyed while its context is still current.
 */
#include "engine/render/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

namespace zelvo::engine {
namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // An empty log can report length 0; the single zeroed byte then reads as an empty string.
    std::vector<char> log(static_cast<std::size_t>(std::max(1, length)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const std::string& name, const char* vertex,
                                                    const char* fragment, std::string& error) {
    std::string why;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, why);
    if (!vs) {
        error = "shader \"" + name + "\" (vertex): " + why;
        return nullptr;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, why);
    if (!fs) {
        glDeleteShader(vs);
        error = "shader \"" + name + "\" (fragment): " + why;
        return nullptr;
    }
    // From here the pointer owns the program, so the early return on a link failure deletes it
    // through the destructor. Plain new is needed because make_unique cannot reach the private
    // constructor.
    std::unique_ptr<ShaderProgram> p(new ShaderProgram());
    p->program_ = glCreateProgram();
    glAttachShader(p->program_, vs);
    glAttachShader(p->program_, fs);
    glLinkProgram(p->program_);
    // The GL only marks an attached shader for deletion and frees it along with the program, so
    // neither outcome below needs further cleanup.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p->program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(p->program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(std::max(1, length)));
        glGetProgramInfoLog(p->program_, length, nullptr, log.data());
        error = "shader \"" + name + "\" (link): " + log.data();
        return nullptr;
    }
    return p;
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Uniform(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const int location = glGetUniformLocation(program_, name);
    // A location of -1 is cached too, so an unused uniform is queried only once.
    locations_.emplace(name, location);
    return location;
}

}  // namespace zelvo::engine
