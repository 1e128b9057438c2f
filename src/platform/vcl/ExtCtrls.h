// Panels and radio groups.
#pragma once

#include "Panel.h"
#include "RadioGroup.h"
