// A list of strings, as a radio group's Items; a resource fills it with Items.Strings = ( ... ).
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/Classes.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace shelltree {

class SHELLTREE_EXPORT TStrings : public TObject {
public:
    int Count() const { return static_cast<int>(FStrings.size()); }
    const std::string& Strings(int index) const {
        return FStrings.at(static_cast<std::size_t>(index));
    }
    void Add(std::string S);
    // The whole list at once (the resource's Strings property).
    const std::vector<std::string>& List() const { return FStrings; }
    void SetList(const std::vector<std::string>& strings);

    std::function<void()> OnChange; // after every change

    static const TClassInfo& StaticClassInfo();

private:
    void Changed();

    std::vector<std::string> FStrings;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
