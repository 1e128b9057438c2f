// Panels and radio groups.
#pragma once

#include "vcl/Panel.h"
#include "vcl/RadioGroup.h"

namespace shelltree {} // namespace shelltree
