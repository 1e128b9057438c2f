// Forms and the application object.
#pragma once

#include "vcl/Application.h"
#include "vcl/Form.h"

namespace shelltree {} // namespace shelltree
