// A counted reference to an interface: AddRef on copy, Release on destruction.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/winapi/Unknown.h"

#include <type_traits>
#include <utility>

namespace shelltree {

template <class T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a new reference of its own; the caller's reference is untouched.
    explicit ComPtr(T* p) : ptr_(p) { addRef(); }
    ComPtr(const ComPtr& other) : ptr_(other.ptr_) { addRef(); }
    ComPtr(ComPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    // Takes over the reference of a pointer to a derived class, as the interface it implements.
    template <class U>
    requires std::is_convertible_v<U*, T*> ComPtr(ComPtr<U>&& other)
    noexcept : ptr_(other.detach()) {}
    ~ComPtr() { release(); }

    ComPtr& operator=(const ComPtr& other) {
        ComPtr(other).swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept {
        ComPtr(std::move(other)).swap(*this);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    // Adopts a reference that the caller already owns (no AddRef).
    static ComPtr adopt(T* p) {
        ComPtr result;
        result.ptr_ = p;
        return result;
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

    void reset() { ComPtr().swap(*this); }
    // Gives up ownership without Release.
    [[nodiscard]] T* detach() { return std::exchange(ptr_, nullptr); }
    // Releases what is held and gives the slot for an out parameter.
    T** put() {
        reset();
        return &ptr_;
    }
    // The same slot typed as void**, for QueryInterface and BindToObject.
    void** putVoid() { return reinterpret_cast<void**>(put()); }

    void swap(ComPtr& other) noexcept { std::swap(ptr_, other.ptr_); }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.ptr_ == b.ptr_; }
    friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.ptr_ == nullptr; }

private:
    void addRef() {
        if (ptr_)
            ptr_->AddRef();
    }
    void release() {
        if (ptr_)
            std::exchange(ptr_, nullptr)->Release();
    }

    T* ptr_ = nullptr;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
