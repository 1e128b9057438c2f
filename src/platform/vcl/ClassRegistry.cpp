/*
 * Maps class names to their tables, ignoring case, for resources that name a class. The map is
 * filled with the library's own controls on first use, and RegisterClass adds to it. A lookup with
 * a root class asks the root's fields first and falls back to the map.
 */
#include "vcl/ClassInfo.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "winapi/TextConv.h"

#include <map>
#include <string>

namespace shelltree {

namespace {

using ClassMap = std::map<std::string, const TClassInfo*, LessIgnoringAsciiCase>;

ClassMap& Registry() {
    static ClassMap registry = [] {
        ClassMap standard;
        for (const TClassInfo* info :
             {&TForm::StaticClassInfo(), &TPanel::StaticClassInfo(), &TLabel::StaticClassInfo(),
              &TEdit::StaticClassInfo(), &TGroupBox::StaticClassInfo(),
              &TCheckBox::StaticClassInfo(), &TButton::StaticClassInfo(),
              &TRadioGroup::StaticClassInfo()})
            standard[info->ClassName()] = info;
        return standard;
    }();
    return registry;
}

} // namespace

void RegisterClass(const TClassInfo& info) {
    // A second class of the same name replaces the first. Just the address is stored, so info must
    // stay alive as long as lookups can return it.
    Registry()[info.ClassName()] = &info;
}

const TClassInfo* FindClass(std::string_view className) {
    auto& registry = Registry();
    auto it = registry.find(className);
    return it == registry.end() ? nullptr : it->second;
}

const TClassInfo* FindClass(std::string_view className, const TClassInfo& root) {
    const TClassInfo* ofField = root.FindFieldClass(className);
    return ofField ? ofField : FindClass(className);
}

} // namespace shelltree
