/*
 * Answers what a class publishes by walking from its own table along the parent pointers to the
 * root. The by-name searches start at the most derived table and take the first match, whereas
 * Properties recurses to the root first. Results point into the tables themselves, so a table has
 * to outlive whoever holds them.
 */
#include "vcl/ClassInfo.h"

#include <map>

namespace shelltree {

// The position in the list is the ordinal: with the names alNone, alTop, alBottom the text "ALTOP"
// gives 1.
std::optional<int> TEnumNames::Find(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(FNames[i], name))
            return i;
    return std::nullopt;
}

TIntIdents::TIntIdents(std::initializer_list<std::pair<const char*, std::int64_t>> idents) {
    for (const auto& [name, value] : idents)
        FIdents.emplace_back(name, value);
}

std::optional<std::int64_t> TIntIdents::Find(std::string_view name) const {
    for (const auto& [ident, value] : FIdents)
        if (SameText(ident, name))
            return value;
    return std::nullopt;
}

TClassInfo::TClassInfo(std::string className, const TClassInfo* parent, Factory create)
    : FClassName(std::move(className)), FParent(parent), FCreate(create) {}

// Compares table addresses, not names, so this relies on one table per class. A class counts as
// inheriting from itself.
bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
    for (const TClassInfo* c = this; c; c = c->FParent)
        if (c == &other)
            return true;
    return false;
}

// A property published again by a derived class is listed twice, the ancestor's entry first.
// Adding a property to a table afterwards can move its entries and leave these pointers dangling.
std::vector<const TPropInfo*> TClassInfo::Properties() const {
    std::vector<const TPropInfo*> props =
        FParent ? FParent->Properties() : std::vector<const TPropInfo*>{};
    for (const TPropInfo& p : FProps)
        props.push_back(&p);
    return props;
}

// A derived class may publish a name again (to change its default); the most derived one wins.
const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
    for (const TClassInfo* c = this; c; c = c->FParent)
        for (const TPropInfo& p : c->FProps)
            if (SameText(p.Name, name))
                return &p;
    return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const {
    for (const TClassInfo* c = this; c; c = c->FParent)
        for (const TMethodInfo& m : c->FMethods)
            if (SameText(m.Name, name))
                return &m;
    return nullptr;
}

TClassInfo& TClassInfo::FormResource(std::string text) {
    FResource = std::move(text);
    return *this;
}

const TFieldInfo* TClassInfo::FindField(std::string_view name) const {
    for (const TClassInfo* c = this; c; c = c->FParent)
        for (const TFieldInfo& f : c->FFields)
            if (SameText(f.Name, name))
                return &f;
    return nullptr;
}

// Matches the class of the field, not the field's own name; when several fields share a class, the
// first one found answers for them.
const TClassInfo* TClassInfo::FindFieldClass(std::string_view className) const {
    for (const TClassInfo* c = this; c; c = c->FParent)
        for (const TFieldInfo& f : c->FFields)
            if (SameText(f.FieldClass->ClassName(), className))
                return f.FieldClass;
    return nullptr;
}

TClassInfo& TClassInfo::Add(TPropInfo info) {
    FProps.push_back(std::move(info));
    return *this;
}

} // namespace shelltree
