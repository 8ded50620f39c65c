#pragma once
// A field that tells the object holding it when it is written, so that whoever depends on
// the field (the physics world, for a collider's shape fields or an object's layer) hears
// of each write instead of reading every object's fields again and again. It reads and
// writes like a plain field: `if (c->isTrigger)`, `c->isTrigger = true;`. A field of a
// class type is read through `->` or get() (`box->size->x`, `glm::abs(box->size.get())`)
// and written by assigning a whole value, or in place through Edit().
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace zelvo::engine {

template <class T>
class Reported {
public:
    explicit Reported(Object& owner, T value = T{}) : value_(std::move(value)), owner_(&owner) {}
    // The owner is fixed: a copy of an object's field belongs to no object.
    Reported(const Reported&) = delete;
    Reported& operator=(const Reported& other) {
        if (this == &other) return *this;  // no change
        return *this = other.value_;
    }

    Reported& operator=(const T& value) {
        value_ = value;
        owner_->OnFieldWritten();
        return *this;
    }
    Reported& operator=(T&& value) {
        value_ = std::move(value);
        owner_->OnFieldWritten();
        return *this;
    }

    const T& get() const { return value_; }
    operator const T&() const { return value_; }  // NOLINT(google-explicit-constructor)
    const T* operator->() const { return &value_; }

    // The value to change in place (`c->material.Edit().bounciness = 0.8f`). The write is
    // reported now and read by its readers later (the next physics step): change it through
    // the reference right away, never keep the reference.
    T& Edit() {
        owner_->OnFieldWritten();
        return value_;
    }

    template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, Reported>) friend bool operator==(
        const Reported& a, const U& b) {
        return a.value_ == b;
    }
    friend bool operator==(const Reported& a, const Reported& b) { return a.value_ == b.value_; }

private:
    T value_;
    Object* owner_;
};

}  // namespace zelvo::engine
