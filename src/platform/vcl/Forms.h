// Forms and the application object.
#pragma once

#include "ShellTree/vcl/Application.h"
#include "ShellTree/vcl/Form.h"
