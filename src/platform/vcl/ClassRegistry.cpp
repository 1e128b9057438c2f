#include "ClassInfo.h"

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

std::map<std::string, const TClassInfo*, CaseInsensitiveLess>& Registry() {
    static std::map<std::string, const TClassInfo*, CaseInsensitiveLess> registry;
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
