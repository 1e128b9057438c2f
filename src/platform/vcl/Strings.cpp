/*
 * Appending one string and replacing the whole list both end in the same optional callback, and
 * the class description exposes the list as a property that a resource can fill.
 */
#include "vcl/Strings.h"

#include "vcl/ClassInfo.h"

namespace shelltree {

void TStrings::Add(std::string S) {
    FStrings.push_back(std::move(S));
    Changed();
}

void TStrings::SetList(const std::vector<std::string>& strings) {
    FStrings = strings;
    Changed();
}

void TStrings::Changed() {
    if (OnChange)
        OnChange();
}

const TClassInfo& TStrings::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo c("TStrings", nullptr);
        c.Strings("Strings", &TStrings::SetList, &TStrings::List);
        return c;
    }();
    return info;
}

} // namespace shelltree
