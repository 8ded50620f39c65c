#pragma once
// Identity of every engine object (game objects and components) and the weak handles
// that game code holds instead of pointers: a handle reads as empty once its target is gone.
#include <cstdint>
#include <functional>
#include <vector>

namespace zelvo::engine {

struct Handle {
    std::uint32_t slot = 0;  // 0 is the null handle
    std::uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

class Object;

// Process-wide slot map from handles to live objects. Main thread only.
class ObjectRegistry {
public:
    static Handle Register(Object* object);
    static void Unregister(Handle handle);
    static Object* Lookup(Handle handle);
    static std::size_t LiveCount();
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }

protected:
    // One of this object's Reported fields was written (see Reported.h), or, for a
    // component, its object's layer: objects whose fields others depend on pass the news on.
    virtual void OnFieldWritten() {}

private:
    template <class T>
    friend class Reported;
    Handle handle_;
};

// Weak reference to an engine object of type T (a GameObject or a component type).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(ObjectRegistry::Lookup(handle_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return handle_ == other.handle_; }
    bool operator==(const T* other) const { return Get() == other; }
    Handle handle() const { return handle_; }
    // True when the reference was set to an object that no longer exists.
    bool IsDangling() const { return handle_.slot != 0 && Get() == nullptr; }

private:
    Handle handle_;
};

}  // namespace zelvo::engine

template <>
struct std::hash<zelvo::engine::Handle> {
    std::size_t operator()(const zelvo::engine::Handle& h) const noexcept {
        return (static_cast<std::size_t>(h.slot) << 32) ^ h.generation;
    }
};
