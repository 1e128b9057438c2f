// The standard controls.
#pragma once

#include "ShellTree/vcl/Button.h"
#include "ShellTree/vcl/CheckBox.h"
#include "ShellTree/vcl/Edit.h"
#include "ShellTree/vcl/GroupBox.h"
#include "ShellTree/vcl/Label.h"
