// Published properties, methods and fields of a class: what a form resource can name. Each class
// builds its table once, in declared order, and a derived table lists its ancestors' entries
// first. A component class that the reader can create is the class of a field of the form that
// holds it, or is registered by name (RegisterClass).
//
//   const TClassInfo& TMyForm::StaticClassInfo() {   // with ClassInfo() overridden to return it
//       static const TClassInfo info = [] {
//           TClassInfo c("TMyForm", &TForm::StaticClassInfo());  // a form: no factory needed
//           c.Field("Edit1", &TMyForm::Edit1, TEdit::StaticClassInfo())
//               .Method("Edit1KeyPress", &TMyForm::Edit1KeyPress);
//           return c;
//       }();
//       return info;
//   }
//
// A creatable component passes &TClassInfo::Construct<T> as the factory and publishes its
// properties: Property (int, bool, std::string), Enumeration and Set (with a TEnumNames table),
// Event (a std::function), Object (a sub-object such as Font) and Strings.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/Classes.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace shelltree {

enum class TPropKind : std::uint8_t {
    Integer,     // value: std::int64_t
    Boolean,     // value: bool
    String,      // value: std::string
    Enumeration, // value: the ordinal as std::int64_t
    Set,         // value: the bits as std::int64_t
    Strings,     // value: std::vector<std::string>
    Event,       // value: std::any holding the event's std::function (empty for none)
    Object       // a sub-object with properties of its own (Font.Name)
};

using TPropValue =
    std::variant<std::int64_t, bool, std::string, std::vector<std::string>, std::any>;

// The identifiers of an enumeration in ordinal order (also the members of a set type).
class SHELLTREE_EXPORT TEnumNames {
public:
    TEnumNames(std::initializer_list<const char*> names) : FNames(names.begin(), names.end()) {}

    int Count() const { return static_cast<int>(FNames.size()); }
    const std::string& Name(int ordinal) const {
        return FNames.at(static_cast<std::size_t>(ordinal));
    }
    // The ordinal of the identifier (compared case-insensitively).
    std::optional<int> Find(std::string_view name) const;

private:
    std::vector<std::string> FNames;
};

// Named integer values that a resource may write in place of a number (clBtnFace).
class SHELLTREE_EXPORT TIntIdents {
public:
    TIntIdents(std::initializer_list<std::pair<const char*, std::int64_t>> idents);
    std::optional<std::int64_t> Find(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::int64_t>> FIdents;
};

struct SHELLTREE_EXPORT TPropInfo {
    std::string Name{};
    TPropKind Kind = TPropKind::Integer;
    const TEnumNames* Names = nullptr;          // Enumeration, Set
    const TIntIdents* Idents = nullptr;         // Integer, optional
    std::int64_t Min = 0, Max = 0;              // Integer: the setter type's range; Set: its bits
    std::optional<std::type_index> EventType{}; // Event: the std::function type of the handler
    const TClassInfo* ObjectClass = nullptr;    // Object: the sub-object's table
    std::function<void(TObject&, TPropValue)> Set{}; // all but Object
    std::function<TPropValue(const TObject&)> Get{}; // all but Object
    std::function<TObject&(TObject&)> SubObject{};   // Object
};

// A published method: a handler that an event property can be bound to by name.
struct SHELLTREE_EXPORT TMethodInfo {
    std::string Name;
    std::type_index EventType;              // the std::function type it binds to
    std::function<std::any(TObject&)> Bind; // the handler bound to an instance
};

// A published field: a component pointer of the root that the reader sets by the component's name.
struct SHELLTREE_EXPORT TFieldInfo {
    std::string Name;
    const TClassInfo* FieldClass;
    // Sets the field; false (and no change) for a component of another type; nullptr clears it.
    std::function<bool(TObject&, TComponent*)> Assign;
};

class SHELLTREE_EXPORT TClassInfo {
public:
    using Factory = TComponent* (*)(TComponent* owner); // the new component belongs to owner

    TClassInfo(std::string className, const TClassInfo* parent, Factory create = nullptr);
    // Moving keeps the entries where they are, so a table can be built and then kept.
    TClassInfo(TClassInfo&&) = default;
    TClassInfo& operator=(TClassInfo&&) = delete;

    // A factory for a component class that has a constructor taking the owner.
    template <class C> static TComponent* Construct(TComponent* owner) {
        return new C(owner); // owned by owner from here on
    }

    const std::string& ClassName() const { return FClassName; }
    const TClassInfo* Parent() const { return FParent; }
    bool InheritsFrom(const TClassInfo& other) const;
    bool CanCreate() const { return FCreate != nullptr; }
    TComponent* Create(TComponent* owner) const { return FCreate(owner); }

    // Ancestors' properties first, each table in declared order.
    std::vector<const TPropInfo*> Properties() const;
    const TPropInfo* FindProperty(std::string_view name) const;
    const TMethodInfo* FindMethod(std::string_view name) const;
    const TFieldInfo* FindField(std::string_view name) const;
    // The class of a published field by the class's own name, the ancestors' fields included;
    // null when no field has it.
    const TClassInfo* FindFieldClass(std::string_view className) const;

    // Table builders. Integer, Boolean and String kinds follow from the setter's type.
    template <class C, class V, class G>
    TClassInfo& Property(std::string name, void (C::*set)(V), G (C::*get)() const,
                         const TIntIdents* idents = nullptr);
    template <class C, class V, class G>
    TClassInfo& Enumeration(std::string name, void (C::*set)(V), G (C::*get)() const,
                            const TEnumNames& names);
    template <class C, class V, class G>
    TClassInfo& Set(std::string name, void (C::*set)(V), G (C::*get)() const,
                    const TEnumNames& names);
    template <class C, class V, class G>
    TClassInfo& Event(std::string name, void (C::*set)(V), G (C::*get)() const);
    template <class C, class O>
    TClassInfo& Object(std::string name, O& (C::*get)(), const TClassInfo& objectClass);
    template <class C>
    TClassInfo& Strings(std::string name, void (C::*set)(const std::vector<std::string>&),
                        const std::vector<std::string>& (C::*get)() const);
    template <class C, class... A> TClassInfo& Method(std::string name, void (C::*method)(A...));
    template <class C, class F>
    TClassInfo& Field(std::string name, F* C::*field, const TClassInfo& fieldClass);
    // The text form resource a form of this class is made from, linked with the class as the
    // form's unit declares it; null when the class has none of its own.
    TClassInfo& FormResource(std::string text);
    const std::string* FormResource() const { return FResource ? &*FResource : nullptr; }

private:
    template <class C> static C& As(TObject& o) { return static_cast<C&>(o); }
    template <class C> static const C& As(const TObject& o) { return static_cast<const C&>(o); }
    TClassInfo& Add(TPropInfo info);

    std::string FClassName;
    const TClassInfo* FParent;
    Factory FCreate;
    std::vector<TPropInfo> FProps;
    std::vector<TMethodInfo> FMethods;
    std::vector<TFieldInfo> FFields;
    std::optional<std::string> FResource;
};

// The classes a form resource can name besides those of its form's fields: the library's own
// controls are in the table from the start; a program registers any other class that its resources
// name without a field, before it reads them. No class registers itself.
SHELLTREE_EXPORT void RegisterClass(const TClassInfo& info);
SHELLTREE_EXPORT const TClassInfo* FindClass(std::string_view className);
// The class that a resource read into a root of this class names: the class of one of the root's
// fields, else a registered one; null when there is none.
SHELLTREE_EXPORT const TClassInfo* FindClass(std::string_view className, const TClassInfo& root);

template <class C, class V, class G>
TClassInfo& TClassInfo::Property(std::string name, void (C::*set)(V), G (C::*get)() const,
                                 const TIntIdents* idents) {
    using T = std::remove_cvref_t<V>;
    TPropInfo info{.Name = std::move(name), .Kind = TPropKind::Integer};
    if constexpr (std::is_same_v<T, bool>) {
        info.Kind = TPropKind::Boolean;
        info.Set = [set](TObject& o, TPropValue v) { (As<C>(o).*set)(std::get<bool>(v)); };
        info.Get = [get](const TObject& o) { return TPropValue{bool((As<C>(o).*get)())}; };
    } else if constexpr (std::is_integral_v<T>) {
        info.Idents = idents;
        info.Min = std::numeric_limits<T>::min();
        info.Max = static_cast<std::int64_t>(std::numeric_limits<T>::max());
        info.Set = [set](TObject& o, TPropValue v) {
            (As<C>(o).*set)(static_cast<T>(std::get<std::int64_t>(v)));
        };
        info.Get = [get](const TObject& o) {
            return TPropValue{static_cast<std::int64_t>((As<C>(o).*get)())};
        };
    } else {
        static_assert(std::is_same_v<T, std::string>, "Integer, Boolean or String property");
        info.Kind = TPropKind::String;
        info.Set = [set](TObject& o, TPropValue v) {
            (As<C>(o).*set)(std::move(std::get<std::string>(v)));
        };
        info.Get = [get](const TObject& o) { return TPropValue{std::string((As<C>(o).*get)())}; };
    }
    return Add(std::move(info));
}

template <class C, class V, class G>
TClassInfo& TClassInfo::Enumeration(std::string name, void (C::*set)(V), G (C::*get)() const,
                                    const TEnumNames& names) {
    using E = std::remove_cvref_t<V>;
    static_assert(std::is_enum_v<E>);
    return Add(
        {.Name = std::move(name),
         .Kind = TPropKind::Enumeration,
         .Names = &names,
         .Set = [set](TObject& o,
                      TPropValue v) { (As<C>(o).*set)(static_cast<E>(std::get<std::int64_t>(v))); },
         .Get =
             [get](const TObject& o) {
                 return TPropValue{static_cast<std::int64_t>((As<C>(o).*get)())};
             }});
}

// The set type is a TSet<E> or a plain integer of bits.
template <class C, class V, class G>
TClassInfo& TClassInfo::Set(std::string name, void (C::*set)(V), G (C::*get)() const,
                            const TEnumNames& names) {
    using S = std::remove_cvref_t<V>;
    auto toBits = [](const S& s) {
        if constexpr (std::is_integral_v<S>)
            return static_cast<std::int64_t>(s);
        else
            return static_cast<std::int64_t>(s.ToBits());
    };
    auto fromBits = [](std::int64_t bits) {
        if constexpr (std::is_integral_v<S>)
            return static_cast<S>(bits);
        else
            return S::FromBits(static_cast<typename S::Storage>(bits));
    };
    constexpr int bitCount = [] {
        if constexpr (std::is_integral_v<S>)
            return int(sizeof(S) * 8);
        else
            return int(sizeof(typename S::Storage) * 8);
    }();
    return Add(
        {.Name = std::move(name),
         .Kind = TPropKind::Set,
         .Names = &names,
         .Max = bitCount,
         .Set = [set,
                 fromBits](TObject& o,
                           TPropValue v) { (As<C>(o).*set)(fromBits(std::get<std::int64_t>(v))); },
         .Get = [get, toBits](const TObject& o) { return TPropValue{toBits((As<C>(o).*get)())}; }});
}

template <class C, class V, class G>
TClassInfo& TClassInfo::Event(std::string name, void (C::*set)(V), G (C::*get)() const) {
    using F = std::remove_cvref_t<V>;
    return Add({.Name = std::move(name),
                .Kind = TPropKind::Event,
                .EventType = std::type_index(typeid(F)),
                .Set =
                    [set](TObject& o, TPropValue v) {
                        const auto& handler = std::get<std::any>(v);
                        (As<C>(o).*set)(handler.has_value() ? std::any_cast<F>(handler) : F{});
                    },
                .Get =
                    [get](const TObject& o) {
                        const F& handler = (As<C>(o).*get)();
                        return TPropValue{handler ? std::any(handler) : std::any()};
                    }});
}

template <class C, class O>
TClassInfo& TClassInfo::Object(std::string name, O& (C::*get)(), const TClassInfo& objectClass) {
    return Add({.Name = std::move(name),
                .Kind = TPropKind::Object,
                .ObjectClass = &objectClass,
                .SubObject = [get](TObject& o) -> TObject& { return (As<C>(o).*get)(); }});
}

template <class C>
TClassInfo& TClassInfo::Strings(std::string name, void (C::*set)(const std::vector<std::string>&),
                                const std::vector<std::string>& (C::*get)() const) {
    return Add(
        {.Name = std::move(name),
         .Kind = TPropKind::Strings,
         .Set = [set](TObject& o,
                      TPropValue v) { (As<C>(o).*set)(std::get<std::vector<std::string>>(v)); },
         .Get = [get](const TObject& o) { return TPropValue{(As<C>(o).*get)()}; }});
}

template <class C, class... A>
TClassInfo& TClassInfo::Method(std::string name, void (C::*method)(A...)) {
    using F = std::function<void(A...)>;
    FMethods.push_back({std::move(name), std::type_index(typeid(F)), [method](TObject& o) {
                            C* self = &As<C>(o);
                            return std::any(F([self, method](A... args) {
                                (self->*method)(std::forward<A>(args)...);
                            }));
                        }});
    return *this;
}

template <class C, class F>
TClassInfo& TClassInfo::Field(std::string name, F* C::*field, const TClassInfo& fieldClass) {
    FFields.push_back({std::move(name), &fieldClass, [field](TObject& o, TComponent* c) {
                           auto* typed = dynamic_cast<F*>(c);
                           if (c && !typed)
                               return false;
                           As<C>(o).*field = typed;
                           return true;
                       }});
    return *this;
}

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
