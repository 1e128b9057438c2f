// An implementation installed behind an interface for the life of a scope, through the interface's
// install function (which gives the one it replaces); the one before it is put back at the end.
#pragma once

namespace shelltree {

template <class Interface, Interface* (*Install)(Interface*)> class ScopedInstall {
public:
    explicit ScopedInstall(Interface& implementation) : FPrevious(Install(&implementation)) {}
    ~ScopedInstall() { Install(FPrevious); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    Interface* FPrevious;
};

} // namespace shelltree
