// The standard controls.
#pragma once

#include "Button.h"
#include "CheckBox.h"
#include "Edit.h"
#include "GroupBox.h"
#include "Label.h"
