#pragma once

#include <memory>

namespace engine {

// Base of the things that a Ref can point to.
class Referable {
public:
    Referable() = default;
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

    // False from the moment of removal, although the memory lasts until the end of the frame.
    bool alive() const { return *alive_; }

protected:
    ~Referable() { die(); }
    void die() { *alive_ = false; }

private:
    template <class T>
    friend class Ref;

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A pointer to an object or a component that reads as empty once that has been removed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : target_(target), alive_(target ? target->Referable::alive_ : nullptr) {}

    T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return alive_ == other.alive_; }

private:
    T* target_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace engine
