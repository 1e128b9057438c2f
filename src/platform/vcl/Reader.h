// The reader of text form resources:
//
//   object Form1: TForm1
//     Caption = 'It''s'#13'here'
//     object Panel1: TPanel
//       Align = alTop
//       Font.Name = 'MS Sans Serif'
//       Items.Strings = ( 'a' 'b' )
//       OnClick = Panel1Click
//     end
//   end
//
// The whole resource is checked (syntax, classes, properties, value types, handlers, fields)
// before anything is created, so a bad resource leaves the root untouched and creates nothing.
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/Classes.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace shelltree {

// A resource that cannot be read; what() names the line.
class SHELLTREE_EXPORT EReadError : public std::runtime_error {
public:
    EReadError(int line, const std::string& message);
    int Line() const { return FLine; }

private:
    int FLine;
};

class SHELLTREE_EXPORT TReader {
public:
    // Reads the resource into root, whose class must be the one the resource names: applies the
    // root's values, creates the nested components (owned by root, controls parented to the
    // enclosing control), binds event properties to root's published methods and root's
    // published fields to the components of their names, then calls Loaded once on each.
    // Every component carries csLoading until its Loaded and csReading until all values are in.
    static void ReadRootComponent(TComponent& root, std::string_view resource);
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
