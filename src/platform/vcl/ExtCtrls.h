// Panels and radio groups.
#pragma once

#include "ShellTree/vcl/Panel.h"
#include "ShellTree/vcl/RadioGroup.h"
