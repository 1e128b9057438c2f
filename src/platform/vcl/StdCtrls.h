// The standard controls.
#pragma once

#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"

namespace shelltree {} // namespace shelltree
