#include "vcl/ClassInfo.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <map>
#include <string>

namespace {

struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) {
                                                return std::tolower(static_cast<unsigned char>(x)) <
                                                       std::tolower(static_cast<unsigned char>(y));
                                            });
    }
};

using ClassMap = std::map<std::string, const TClassInfo*, CaseInsensitiveLess>;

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
    Registry()[info.ClassName()] = &info;
}

const TClassInfo* FindClass(std::string_view className) {
    auto& registry = Registry();
    auto it = registry.find(className);
    return it == registry.end() ? nullptr : it->second;
}
